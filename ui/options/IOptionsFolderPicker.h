#pragma once
// How the options pages ask the user for a folder or a program file. The
// program's folder picker registers itself here; until one is registered,
// the pages' browse buttons are disabled.

#include "platform/base/CString.h"

class CWnd;

class IOptionsFolderPicker {
 public:
  virtual ~IOptionsFolderPicker() = default;
  // Starts at `folder`; true and the chosen folder in `folder` on OK.
  virtual bool PickFolder(CWnd* parent, CString& folder, const CString& title, const CString& freeSpaceText) = 0;
  // A file-open dialog for `filter` ("EXE Files|*.exe||") starting at `file`.
  virtual bool PickFile(CWnd* parent, CString& file, const char* filter) = 0;
};

// Not owned; null removes it.
void SetOptionsFolderPicker(IOptionsFolderPicker* picker);
IOptionsFolderPicker* GetOptionsFolderPicker();
