#pragma once
// The video import modules built apart from the program: each is known by
// its class (as an installation registers it) and loaded from the program's
// folder, and serves the file extensions its module record lists.

#include "video/streams/IRVVideoStream.h"

namespace video_import {

// A stream of the first module that serves the file's extension and does
// not refuse the file when asked (a reference for the caller); null when
// none does, or no module is installed.
IRVVideoStream* CreateStreamFor(const char* path);

}  // namespace video_import
