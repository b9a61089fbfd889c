#include "imaging/sidefile/CJpxFileExif.h"

#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

// Public id of the orientation tag in the Exif reader's table.
constexpr int kOrientationTag = 2;

double AngleOfOrientation(const char* picture) {
  RvExif::RvExifContext exif;
  if (exif.Open(picture) != 0) return 0.0;
  RvExif::IRvExifTag* tag = nullptr;
  WORD orientation = 0;
  if (exif.GetTag(kOrientationTag, &tag) != 0 || !tag) return 0.0;
  if (tag->GetShort(&orientation) != 0) orientation = 0;
  tag->Release();
  switch (orientation) {
    case 3:
      return 180.0;
    case 6:
      return 90.0;
    case 8:
      return 270.0;
    default:
      return 0.0;
  }
}

}  // namespace

CJpxFileExif::CJpxFileExif(const char* picturePath) : CTessoJpxFile(picturePath), m_picture(picturePath ? picturePath : "") {}

CJpxFileExif::~CJpxFileExif() = default;

double CJpxFileExif::GetRotation() {
  const double stored = CTessoJpxFile::GetRotation();
  if (stored != 0) {
    m_angle = stored;
    return stored;
  }
  if (!m_read) {
    m_read = true;
    m_angle = AngleOfOrientation(m_picture.c_str());
  }
  return m_angle;
}
