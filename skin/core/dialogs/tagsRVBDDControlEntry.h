#pragma once
// One control section of a dialog ini file as the designer holds it: what
// the file says, whether it is usable, and the control made from it.

#include <string>

#include "platform/base/WinTypes.h"

class CWnd;

struct tagsRVBDDControlEntry {
  CWnd* control = nullptr;  // owned when `owned` is set
  std::string type;
  std::string name;
  std::string templateName;
  RECT position{0, 0, 0, 0};  // dialog client coordinates
  bool create = false;        // false: the window exists and is subclassed
  bool valid = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  bool owned = false;
  bool fromGeneralFile = false;  // never written back
  HWND window = nullptr;
  DWORD state = 0;  // selection and pending changes of the design mode
};

// A symbolic control name and what it stands for.
struct tagsRVBDDRegistration {
  std::string name;
  int id = 0;
  CWnd* control = nullptr;  // not owned
  CWnd* window = nullptr;   // not owned
};

// The [dialog] values of a design, as read and as captured.
struct tagsRVBDDDialogInfo {
  std::string name;
  std::string text;
  std::string templateName;
  RECT position{0, 0, 0, 0};
  RECT clientPosition{0, 0, 0, 0};
  std::string controlTemplateFile;
  std::string dialogControlTemplateFile;
  std::string generalControlsFile;
  std::string dialogIniFlags;
  DWORD state = 0;  // selection and pending changes of the design mode
};
