#pragma once
// The progress callback lives with the platform so that device plug-ins,
// which stand on the platform alone, can drive the host's progress window.

#include "platform/base/CUserInterfaceCallback.h"
