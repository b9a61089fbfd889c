/*
 * Finds a picture's Exif orientation on first demand and keeps it as an angle and a mirror flag.
 * GetRotation and IsMirrored share that result through ReadOrientation, but GetRotation asks for
 * it only while the stored rotation is 0.
 */
#include "imaging/sidefile/CJpxFileExif.h"

#include "gfx/imagefile/ExifPhotoFacts.h"

#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

// Public id of the orientation tag in the Exif reader's table.
constexpr int kOrientationTag = 2;

// The TIFF reader is tried only when the Exif reader cannot open the picture; a missing or
// unreadable tag gives 0.
WORD OrientationOf(const char* picture) {
  RvExif::RvExifContext exif;
  if (exif.Open(picture) != 0) return static_cast<WORD>(ReadTiffFileOrientation(picture));
  RvExif::IRvExifTag* tag = nullptr;
  WORD orientation = 0;
  if (exif.GetTag(kOrientationTag, &tag) != 0 || !tag) return 0;
  if (tag->GetShort(&orientation) != 0) orientation = 0;
  tag->Release();
  return orientation;
}

}  // namespace

CJpxFileExif::CJpxFileExif(const char* picturePath) : CTessoJpxFile(picturePath), m_picture(picturePath ? picturePath : "") {}

CJpxFileExif::~CJpxFileExif() = default;

void CJpxFileExif::ReadOrientation() {
  if (m_read) return;
  // Set before the lookup, so one that finds nothing is not repeated.
  m_read = true;
  const ExifOrientationTurn turn = ExifOrientationToTurn(OrientationOf(m_picture.c_str()));
  m_angle = turn.rotation;
  m_mirror = turn.mirror;
}

double CJpxFileExif::GetRotation() {
  const double stored = CTessoJpxFile::GetRotation();
  if (stored != 0) return stored;
  ReadOrientation();
  return m_angle;
}

bool CJpxFileExif::IsMirrored() {
  ReadOrientation();
  return m_mirror;
}
