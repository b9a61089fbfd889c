#pragma once
// The browser's answers to the file model's media-file questions,
// registered with the file model at start.

#include "files/manager/IMediaBrowserServices.h"

class CMediaBrowserServices : public IMediaBrowserServices {
 public:
  BOOL IsMediaFileName(const char* path) override;
  BOOL FindCompanionFile(const char* path, CString* out) override;

  // Registers the process-wide instance with the file model.
  static void Register();
};
