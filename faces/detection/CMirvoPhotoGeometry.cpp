/*
 * Converts face rectangles between pixels of the edited photo and normalised positions in the
 * unedited one. Both directions map two opposite corners through the side file, whose points are
 * used with y upwards, and flip y on the edited side only. Without a side file, points pass
 * through unchanged.
 */
#include "faces/detection/CMirvoPhotoGeometry.h"

#include "imaging/sidefile/CJpxFile.h"

CMirvoPhotoGeometry::CMirvoPhotoGeometry(int uneditedWidth, int uneditedHeight, int editedWidth, int editedHeight,
                                         std::shared_ptr<CJpxFile> sideFile)
    : m_uneditedWidth(uneditedWidth),
      m_uneditedHeight(uneditedHeight),
      m_editedWidth(editedWidth),
      m_editedHeight(editedHeight),
      m_sideFile(std::move(sideFile)) {}

CMirvoPhotoGeometry CMirvoPhotoGeometry::ForPicture(const char* picturePath, int width, int height) {
  auto side = std::make_shared<CJpxFile>(picturePath);
  SIZE edited = side->GetResultSize(width, height);
  // A side file that yields no usable size falls back to the unedited size.
  if (edited.cx <= 0 || edited.cy <= 0) edited = SIZE{width, height};
  return CMirvoPhotoGeometry(width, height, edited.cx, edited.cy, std::move(side));
}

bool CMirvoPhotoGeometry::ToUnedited(const POINT& point, POINT& out) const {
  if (!m_sideFile) {
    out = point;
    return true;
  }
  return m_sideFile->MapResultToSource(point, m_uneditedWidth, m_uneditedHeight, out);
}

bool CMirvoPhotoGeometry::ToEdited(const POINT& point, POINT& out) const {
  if (!m_sideFile) {
    out = point;
    return true;
  }
  return m_sideFile->MapSourceToResult(point, m_uneditedWidth, m_uneditedHeight, out);
}

void CMirvoPhotoGeometry::EditedRectToUnedited(float position[4], const RECT& box) const {
  const float w0 = static_cast<float>(m_uneditedWidth), h0 = static_cast<float>(m_uneditedHeight);
  POINT a{}, b{};
  // The flip uses the edited height, as the box is in edited pixels. Without a side file, box
  // (50,25)-(150,75) in a 200 x 100 photo maps to (50,75) and (150,25), stored as 0.25, 0.75,
  // 0.75, 0.25.
  if (w0 > 0 && h0 > 0 && ToUnedited(POINT{box.left, m_editedHeight - box.top}, a) &&
      ToUnedited(POINT{box.right, m_editedHeight - box.bottom}, b)) {
    position[0] = a.x / w0;
    position[1] = a.y / h0;
    position[2] = b.x / w0;
    position[3] = b.y / h0;
    return;
  }
  const float w = w0 > 0 ? w0 : 1, h = h0 > 0 ? h0 : 1;
  position[0] = box.left / w;
  position[1] = box.top / h;
  position[2] = box.right / w;
  position[3] = box.bottom / h;
}

void CMirvoPhotoGeometry::UneditedRectToEdited(const float position[4], POINT& topLeft, POINT& bottomRight) const {
  // Positions are cut to whole pixels before mapping, so a round trip can shift an edge slightly.
  const POINT p{static_cast<LONG>(m_uneditedWidth * position[0]), static_cast<LONG>(m_uneditedHeight * position[1])};
  const POINT q{static_cast<LONG>(m_uneditedWidth * position[2]), static_cast<LONG>(m_uneditedHeight * position[3])};
  POINT mapped{};
  // The corners are not reordered after mapping, so callers must cope with a "top left" that lies
  // elsewhere.
  topLeft = ToEdited(p, mapped) ? POINT{mapped.x, m_editedHeight - mapped.y} : p;
  bottomRight = ToEdited(q, mapped) ? POINT{mapped.x, m_editedHeight - mapped.y} : q;
}
