#pragma once
// What the file model asks of the media browser, which lies above it: the
// media-file test of a folder fill and the companion-file search. The
// browser registers its implementation at start; until then no name is a
// media file and no file has a companion.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IMediaBrowserServices {
 public:
  virtual ~IMediaBrowserServices() = default;
  virtual BOOL IsMediaFileName(const char* path) = 0;
  // `out`, when given, receives the companion's path.
  virtual BOOL FindCompanionFile(const char* path, CString* out) = 0;
};

// Registers (or, with null, withdraws) the browser's services; not owned.
void SetMediaBrowserServices(IMediaBrowserServices* services);
IMediaBrowserServices* GetMediaBrowserServices();

// The registered tests, or 0 when the browser has not registered.
BOOL BrowserIsMediaFileName(const char* path);
BOOL BrowserFindCompanionFile(const char* path, CString* out);
