#pragma once
// The common base of the MP3 encoders' option dialogs: each derived dialog
// brings its own template; the base only names the help topic.

#include "ui/dialogs/CTessoDlg.h"

class CMP3EncOptionsDlg : public CTessoDlg {
 public:
  CMP3EncOptionsDlg(UINT templateId, CWnd* parent);

  BOOL OnInitDialog() override;
};
