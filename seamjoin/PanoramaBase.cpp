/*
 * Adds a photo and its path in one step, so both lists grow together.
 */
#include "seamjoin/PanoramaBase.h"

namespace seamjoin {

bool PanoramaBase::AddPhoto(std::unique_ptr<PanoImage> photo, const std::string& path) {
  if (stage_ > 1) return false;
  photos_.push_back(std::move(photo));
  sources_.push_back(path);
  stage_ = 1;
  return true;
}

}  // namespace seamjoin
