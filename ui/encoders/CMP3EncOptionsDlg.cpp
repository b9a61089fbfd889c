#include "ui/encoders/CMP3EncOptionsDlg.h"

CMP3EncOptionsDlg::CMP3EncOptionsDlg(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent) {
  // The help topic is spelled so.
  SetHelpName("MP3_EnoderSettings");
}

BOOL CMP3EncOptionsDlg::OnInitDialog() { return CTessoDlg::OnInitDialog(); }
