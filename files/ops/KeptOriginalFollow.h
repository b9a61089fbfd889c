#pragma once
// The kept original of a picture (KeptOriginalPath) goes where the picture
// goes, so that "Revert to original" finds it under the picture's new name
// and no copy is left behind without its photo. A move or rename takes it
// to the new name's place; a photo sent to the recycle bin sends it there
// too, and one deleted for good takes it along. A copy leaves it with the
// source. A folder's pictures are followed one by one.
//
// A copy standing at the new name's place belongs to a photo that once had
// that name: it goes to the recycle bin rather than be taken for this
// photo's original. Each change is reported like the photo's own, so that
// the catalogue's backup record follows the copy.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CTessoPath;

class KeptOriginalFollow {
 public:
  // Notes, before the operation, which pictures of `source` (a picture, or
  // every picture under a folder) have a kept original.
  KeptOriginalFollow(DWORD operation, const CTessoPath& source);

  // After the operation changed the source on disk: the kept originals
  // follow to `target` (the completed target; null for recycle and delete).
  void Apply(const CTessoPath* target);

  // For a folder that reached `target` (both in drive form) while its
  // pictures' kept originals stayed under their names below `source`.
  static KeptOriginalFollow ArrivedFolder(DWORD operation, const std::string& source, const std::string& target);

  // Whether a kept original is to follow.
  bool Any() const { return !m_photos.empty(); }

 private:
  explicit KeptOriginalFollow(DWORD operation) : m_operation(operation) {}

  DWORD m_operation;
  std::string m_source;  // drive form; a folder ends with a backslash
  bool m_folder = false;
  std::vector<std::string> m_photos;  // below m_source, relative; "" for the source itself
};
