// A blank picture is made by the loader of the image files' topic.

#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/imagefile/CRV_DIBLoaderFromParams.h"

bool CRV_DIBBase::Create(int width, int height, int bitCount, int coloursUsed) {
  rvlibs::graphics::CRV_DIBLoaderFromParams loader(width, height, bitCount, coloursUsed);
  return Load(loader);
}
