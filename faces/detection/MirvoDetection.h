#pragma once
// The rules of the face detection loop that do not need a photo: the order
// in which the photos around the shown one are searched, the filter that
// keeps one rectangle of a face found twice, and the smallest face looked
// for.

#include <list>
#include <vector>

#include "faces/detection/TMirvoRect.h"

// The next photo to search, marked as visited; -1 when none is left.
// Alternating `forward` from the start s gives s, s+1, s-1, s+2, ...; one
// side exhausted, the rest of the other follows.
int NextPhotoIndex(bool forward, int current, std::vector<char>& visited);

// True when `r` is to be appended. Of two rectangles whose centres lie
// inside each other the smaller is kept; only the first such one in the
// list is compared, and a larger one found there is removed.
bool AddDetectedRect(std::list<TMirvoRect>& list, const TMirvoRect& r);

// A twentieth of the shorter side, but at least 40 pixels.
int MinimumFaceSize(int width, int height);
