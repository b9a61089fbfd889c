#pragma once
// The side-file class the program creates for a picture.

#include "imaging/sidefile/CJpxFile.h"

class CTessoJpxFile : public CJpxFile {
 public:
  explicit CTessoJpxFile(const char* picturePath);
  ~CTessoJpxFile() override;
};
