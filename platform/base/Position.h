#pragma once
// The opaque iteration handle of the class library's lists and maps; NULL
// (nullptr) marks the end.

struct LumiraPositionTag;
using POSITION = LumiraPositionTag*;

#ifndef NULL
#define NULL nullptr
#endif
