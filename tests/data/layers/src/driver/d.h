#include "text/t.h"
#include <vector>
