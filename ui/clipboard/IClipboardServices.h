#pragma once
// What the clipboard reader needs of the layers above it: file records made
// from player records (the file model), and of the main window the active
// list's folder, the question for a file name and the changed-path notice.
// The higher layers register their implementations at start; without them
// items have no file record and no file name is asked (nothing pretends).

#include <cstddef>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

class IClipboardFileInfoSource {
 public:
  virtual ~IClipboardFileInfoSource() = default;
  // A record built from a checked 1,328-byte player record, with one
  // reference for the caller; null when none can be made.
  virtual CFileInfo* FileInfoFromPlayerRecord(const BYTE* record) = 0;
  // Drops the caller's reference.
  virtual void ReleaseFileInfo(CFileInfo* info) = 0;
};

class IClipboardHost {
 public:
  virtual ~IClipboardHost() = default;
  // The current folder of the active list when that list is the explorer
  // list; false otherwise.
  virtual bool GetActiveExplorerFolder(CString& folder) = 0;
  // The save-as question: the chosen path, false when the user cancelled.
  virtual bool AskSaveFileName(const CString& initialPath, const CString& filter, const char* defaultExtension,
                               CString& chosen) = 0;
  // Tells the lists that `path` appeared; only while a main window exists.
  virtual void PostFileChangeNotification(const char* path) = 0;
};

// Writes a bottom-up 24-bit packed DIB (40-byte header) as a picture file
// whose kind the path's extension chooses; 0 on success.
class IClipboardPictureExport {
 public:
  virtual ~IClipboardPictureExport() = default;
  virtual int ExportDib24(const char* path, const BYTE* dib, size_t size) = 0;
};

void SetClipboardFileInfoSource(IClipboardFileInfoSource* source);
IClipboardFileInfoSource* GetClipboardFileInfoSource();
void SetClipboardHost(IClipboardHost* host);
IClipboardHost* GetClipboardHost();
// Without a registered exporter, JPEG and BMP files are written directly.
void SetClipboardPictureExport(IClipboardPictureExport* exporter);
IClipboardPictureExport* GetClipboardPictureExport();
