#pragma once
// The disc-burning code's view of a list of files.

#include "platform/base/WinTypes.h"

class CFileInfo;

class IBurnFilesIface {
 public:
  virtual ~IBurnFilesIface() = default;
  virtual CFileInfo* GetFileInfo(int index) = 0;
  virtual int GetCount() = 0;
  virtual int GetName(char* buffer, int size) = 0;
  virtual BOOL IsPlaylist() = 0;
  virtual void SetEntryText(const char* text, int index) = 0;
  virtual const char* GetEntryText(int index) = 0;
};
