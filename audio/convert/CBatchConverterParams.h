#pragma once
// What a batch run does with the files of a list: copy or convert them,
// keep their sub-folders, rename them by a mask, and whether the album
// saved at the end tells its listeners.

#include "platform/base/CString.h"

class CBatchConverterParams {
 public:
  // Folder-structure mode handed to the sub-folder walker (5: none).
  int folderMode = 0;
  BOOL keepSubfolders = FALSE;
  BOOL rename = FALSE;
  BOOL announce = TRUE;
  BOOL convert = FALSE;
  // The encoder of a conversion (15 the TV JPEG pictures, 12 pictures
  // with `exportProfile`).
  int encoderType = 1;
  // The picture-export profile of a picture conversion (12 the e-mail
  // size); the TV pictures always take the television profile.
  int exportProfile = 1;
  // Picture conversions open the export dialog on the profile first.
  BOOL askSettings = FALSE;

  // Null empties the mask.
  void SetMask(const char* mask) { m_mask = mask ? mask : ""; }
  const CString& GetMask() const { return m_mask; }

 private:
  CString m_mask;
};
