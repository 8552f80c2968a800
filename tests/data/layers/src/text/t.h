#include "base/b.h"
#include "driver/d.h"
