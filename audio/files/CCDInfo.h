#pragma once
// What a reader of an audio CD track needs to find its drive and track;
// empty for every other source.

#include "platform/base/WinTypes.h"

struct CCDInfo {
  int drive = -1;
  int track = 0;
};
