#include "inventory/i.h"
