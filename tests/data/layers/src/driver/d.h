#include <vector>

#include "text/t.h"
