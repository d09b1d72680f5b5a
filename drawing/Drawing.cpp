#include "drawing/Drawing.h"
