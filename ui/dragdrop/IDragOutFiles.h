#pragma once
// What a drag out of the program needs of the layers above: which dragged
// list item stands for a plain file on disk (not a folder, an entry inside
// a container file, a URL or a virtual entry) and the Windows version code
// of the application object that decides the width of the names. The item
// model registers its implementation at start; without one nothing is
// dragged out.

#include "platform/base/CString.h"

class CRV_RVTLCViewItem;

class IDragOutFiles {
 public:
  virtual ~IDragOutFiles() = default;
  // The item's full path (drive form) when it is a media item of a plain file.
  virtual bool GetPlainFilePath(CRV_RVTLCViewItem* item, CString& path) = 0;
  // 0 other systems, 1-5 the single-byte family, 6-10 the wide family.
  virtual int GetWindowsVersionCode() = 0;
};

void SetDragOutFiles(IDragOutFiles* files);
IDragOutFiles* GetDragOutFiles();
