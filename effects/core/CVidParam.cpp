#include "effects/core/CVidParam.h"
