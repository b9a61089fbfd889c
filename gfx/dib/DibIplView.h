#pragma once
// Describes a picture's memory to the image-processing functions without
// copying it: 32- and 24-bit pictures of at least 2 × 2 pixels and 8-bit
// grey pictures.

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Ipl.h"

class CRV_DIBBase;

bool DescribeDib(const CRV_DIBBase& picture, IplImage& view);

// The rectangle `part` (rows from the top) of a bottom-up picture as the
// region of interest of its view, described only where a copy of that part
// could be: inside the picture and of a size DescribeDib accepts.
bool DescribeDibPart(const CRV_DIBBase& picture, const RECT& part, IplImage& view, IplROI& roi);

// The image-processing interpolation for a picture interpolation code:
// 0 nearest neighbour, 2 cubic, 3 supersampling, anything else linear.
int IplInterpolation(int code);
