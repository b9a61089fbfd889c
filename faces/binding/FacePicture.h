#pragma once
// A photo as the face code looks at it: decoded, with its edits when asked,
// as a packed 24-bit DIB of its own.

#include "faces/binding/Owned.h"
#include "platform/base/DibTypes.h"

// Fitted into side x side when `side` is above 0; null when the photo does
// not load or convert.
FreedDib<BITMAPINFOHEADER> LoadFacePicture(const char* path, bool edits, int side = 0);
