#pragma once
// The library's state for the one panorama a process works on at a time,
// and the operations InitPano hands to the host.

#include <memory>

#include "libs/seamjoin/PanoCallbacks.h"

namespace seamjoin {

class PanoramaBase;

// Null while another panorama is open or when the engine cannot be made.
PanoramaBase* InitLibrary(TPanoramaCallbacks* table);
PanoramaBase* Engine();

}  // namespace seamjoin

extern "C" __attribute__((visibility("default"))) void* InitPano(TPanoramaCallbacks* table);
