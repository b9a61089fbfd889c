/*
 * Copies the current frame, brings the maps up to its size and strength, and remaps from the copy,
 * since remapping in place could read pixels already overwritten.
 */
#include "effects/distort/RemapThroughMaps.h"

#include <cstring>

#include "effects/distort/CIplEffectMaps.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "effects/ipl/IplClone.h"
#include "foundation/ipl/IplWrappers.h"

bool RemapThroughMaps(CIplEffectMaps& maps, int strength, bool clear) {
  IplImage* image = CVidGroupIpl::CurrentImage();
  if (!image) return false;
  IplClone source(image);
  if (!source) return false;
  maps.Update(image->width, image->height, strength);
  // Checked before the clear, so that missing maps leave the picture as it was.
  if (!maps.GetXMap() || maps.GetWidth() != image->width || maps.GetHeight() != image->height) return false;
  if (clear) std::memset(image->imageData, 0, static_cast<size_t>(image->widthStep) * static_cast<size_t>(image->height));
  WrapIplRemap(source.get(), maps.GetXMap(), maps.GetYMap(), image, IPL_INTER_LINEAR);
  return true;
}
