#pragma once
// Loading a picture request until the working image carries it out itself:
// the request's source is decoded through the importers (reduced inside the
// JPEG decoder as far as the target size allows) and fitted into the target
// size with the high-quality stretch, then turned as its Exif orientation
// says. Edits are not applied yet: a picture with an edit side file comes
// back unedited and says so.

#include "platform/base/WinTypes.h"

struct BITMAPINFOHEADER;
struct CPictureSaveParams;
class IRCAllocatorAbstraction;

// FALSE when the request does not ask for a decode or the picture cannot be
// read; else the block (made by `func`) and its size.
BOOL LoadPictureWithRequest(const CPictureSaveParams& request, IRCAllocatorAbstraction* func, BITMAPINFOHEADER** block,
                            unsigned* blockSize, BOOL* unedited);

// The decoder reduction (1, 2, 4 or 8) for a picture of `width` × `height`
// shown within `box`: the strongest whose result still covers the box in
// both directions, among those in `capabilities` (import request flags).
int ChooseDecodeScale(int width, int height, const SIZE& box, int capabilities);

// `width` × `height` fitted into `box` keeping the aspect, at least 1 × 1.
SIZE FitSizeInto(int width, int height, const SIZE& box);

// The edit side file of a picture: same folder and name, extension ".jpx".
void MakeEditSideFilePath(const char* picture, char* out, size_t outSize);
