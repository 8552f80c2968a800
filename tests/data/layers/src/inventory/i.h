  #  include "phonemes/p.h"  // indented
