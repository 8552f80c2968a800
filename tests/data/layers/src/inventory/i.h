// clang-format off
  #  include "phonemes/p.h"  // an indented include counts too
