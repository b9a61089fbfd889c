#pragma once
// The batch converter as the controller's e-mail export uses it: copies of
// pictures made smaller for sending. The encoding subsystem registers it at
// start; while none is registered the pictures are sent as they are.

class CFileInfoArray;

class IPictureBatchConverter {
 public:
  virtual ~IPictureBatchConverter() = default;
  // Converts the pictures among `records` into `folder` (drive form) with
  // the picture-export profile `profile`, after the profile's settings page
  // when `askSettings`, under the main window's progress box. `results`
  // gets a copy of every record, the converted ones naming their new files.
  // False when the user cancelled or a picture failed.
  virtual bool ConvertPictures(const CFileInfoArray& records, const char* folder, int profile, bool askSettings,
                               CFileInfoArray& results) = 0;
};

// Null until registered; not owned.
IPictureBatchConverter* GetPictureBatchConverter();
void SetPictureBatchConverter(IPictureBatchConverter* converter);
