#include "base/b.h"
#include "text/t.h"
