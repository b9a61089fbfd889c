#pragma once
// The program's own skin, made by its generator into a test's folder and
// served to the dialogs while this lives; the dialogs' earlier source of
// skins comes back after.

#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SkinApplication.h"
#include "ui/dialogs/IDialogApplication.h"

namespace lumira::test {

class ProgramSkin {
 public:
  // `generator` is the skin's make script, `folder` a Linux path it fills.
  ProgramSkin(const char* generator, const std::string& folder) : before_(GetDialogApplication()) {
    int code = -1;
    RunProgram({generator, folder}, &code);
    made_ = code == 0;
    host_.skin = (platform::ToDrivePath(folder) + "\\").c_str();
    SetDialogApplication(&host_);
  }
  ~ProgramSkin() { SetDialogApplication(before_); }
  ProgramSkin(const ProgramSkin&) = delete;
  ProgramSkin& operator=(const ProgramSkin&) = delete;

  bool made() const { return made_; }

 private:
  IDialogApplication* before_;
  SkinApplication host_;
  bool made_ = false;
};

}  // namespace lumira::test
