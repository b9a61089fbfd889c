#pragma once
// Describes a picture's memory to the image-processing functions without
// copying it: 32- and 24-bit pictures of at least 2 × 2 pixels and 8-bit
// grey pictures.

#include "platform/imaging/Ipl.h"

class CRV_DIBBase;

bool DescribeDib(const CRV_DIBBase& picture, IplImage& view);
