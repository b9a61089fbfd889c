#pragma once
// The shown photo's geometry in the face dialogs: the unedited size, the
// edited size that is shown, and the side file's point mappings between
// them. Positions are kept for the unedited photo, normalised, y upwards;
// the dialog works in pixels of the edited photo, y downwards.

#include <memory>

#include "platform/base/WinTypes.h"

class CJpxFile;

class CMirvoPhotoGeometry {
 public:
  // Without a side file (or with one that holds no edits) the edited photo
  // is the unedited one.
  CMirvoPhotoGeometry(int uneditedWidth, int uneditedHeight, int editedWidth, int editedHeight,
                      std::shared_ptr<CJpxFile> sideFile);
  // The sizes of `picturePath` at `width` × `height` with the edits of its
  // side file.
  static CMirvoPhotoGeometry ForPicture(const char* picturePath, int width, int height);

  void EditedRectToUnedited(float position[4], const RECT& box) const;
  void UneditedRectToEdited(const float position[4], POINT& topLeft, POINT& bottomRight) const;

  SIZE GetEditedSize() const { return SIZE{m_editedWidth, m_editedHeight}; }

 private:
  bool ToUnedited(const POINT& point, POINT& out) const;
  bool ToEdited(const POINT& point, POINT& out) const;

  int m_uneditedWidth, m_uneditedHeight, m_editedWidth, m_editedHeight;
  std::shared_ptr<CJpxFile> m_sideFile;
};
