#pragma once
// A side file whose picture is shown upright by its Exif orientation: the
// orientation's turn while no rotation of its own is stored, its mirror at
// every load (side files hold no mirror, and a stored turn is made after
// it). The orientation is read once.

#include <string>

#include "imaging/sidefile/CTessoJpxFile.h"

class CJpxFileExif : public CTessoJpxFile {
 public:
  explicit CJpxFileExif(const char* picturePath);
  ~CJpxFileExif() override;

  // The stored rotation, or else the angle of the Exif orientation.
  double GetRotation() override;
  // Whether the stored pixels are shown with left and right exchanged.
  bool IsMirrored();

 private:
  std::string m_picture;
  void ReadOrientation();

  double m_angle = 0.0;
  bool m_mirror = false;
  bool m_read = false;
};
