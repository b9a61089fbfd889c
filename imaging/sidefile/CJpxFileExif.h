#pragma once
// A side file whose picture is shown upright by its Exif orientation while
// no rotation of its own is stored. The orientation is read once.

#include <string>

#include "imaging/sidefile/CTessoJpxFile.h"

class CJpxFileExif : public CTessoJpxFile {
 public:
  explicit CJpxFileExif(const char* picturePath);
  ~CJpxFileExif() override;

  // The stored rotation, or else the angle of the Exif orientation.
  double GetRotation() override;

 private:
  std::string m_picture;
  double m_angle = 0.0;
  bool m_read = false;
};
