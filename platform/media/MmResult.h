#pragma once
// The result type and success value shared by the multimedia families
// (mmio, ACM), which a reader of compressed RIFF files uses together.

#include "platform/kernel/Time.h"

constexpr MMRESULT MMSYSERR_NOERROR = 0;
