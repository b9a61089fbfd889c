#pragma once
// The panorama engine: the photos of one panorama in the order the host
// added them. The stitching stages stand on this list.

#include <memory>
#include <string>
#include <vector>

#include "seamjoin/PanoImage.h"

namespace seamjoin {

class PanoramaBase {
 public:
  static constexpr size_t kMaxPhotos = 7;

  explicit PanoramaBase(int number) : number_(number) {}

  // False once stitching has begun; the photo is then discarded.
  bool AddPhoto(std::unique_ptr<PanoImage> photo, const std::string& path);
  size_t PhotoCount() const { return photos_.size(); }
  const PanoImage& Photo(size_t i) const { return *photos_[i]; }
  // Forgets the source files without deleting them: they belong to the host.
  void ClearSources() { sources_.clear(); }
  const std::vector<std::string>& Sources() const { return sources_; }
  int stage() const { return stage_; }
  int number() const { return number_; }

 private:
  std::vector<std::unique_ptr<PanoImage>> photos_;
  std::vector<std::string> sources_;
  int stage_ = 0;
  int number_;
};

}  // namespace seamjoin
