#pragma once
// The application a dialog asks for its skin: the skin folder a test made
// (a drive path ending in a backslash), no help, no splash.

#include "ui/dialogs/IDialogApplication.h"

namespace lumira::test {

class SkinApplication : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  CString skin;
};

}  // namespace lumira::test
