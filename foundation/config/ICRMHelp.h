#pragma once
// The help topic an application dialog or property page stands for, so that
// help requests can be counted per dialog and the help opens at the right
// place. A dialog that names no topic reports the default "PLOVA".

#include "platform/base/CString.h"

class ICRMHelp {
 public:
  ICRMHelp();
  virtual ~ICRMHelp();

  void SetHelpName(LPCSTR name);
  CString GetHelpName() const { return m_helpName; }
  static CString GetDefaultHelpName();

 private:
  CString m_helpName;
};
