#pragma once
// The program's folder picker, registered by the layer that owns the file
// choosers. Without one, pages that browse for a folder leave their browse
// button disabled and take a typed path only.

#include "platform/base/CString.h"

class CWnd;

class IFolderPicker {
 public:
  // `folder` holds the start folder and, on true, the chosen one.
  virtual bool PickFolder(CWnd* parent, const char* title, CString& folder) = 0;

 protected:
  virtual ~IFolderPicker() = default;
};

void SetFolderPicker(IFolderPicker* picker);
IFolderPicker* GetFolderPicker();
