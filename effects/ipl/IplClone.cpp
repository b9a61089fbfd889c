/*
 * Clones and frees through the library; a null source leaves nothing to free.
 */
#include "effects/ipl/IplClone.h"

#include "foundation/ipl/IplWrappers.h"

IplClone::IplClone(const IplImage* image) : m_image(image ? WrapIplCloneImage(image) : nullptr) {}

IplClone::~IplClone() {
  if (m_image) WrapIplDeallocate(m_image, IPL_IMAGE_ALL);
}
