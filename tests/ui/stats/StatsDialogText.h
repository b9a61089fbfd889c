#pragma once
// Opens the statistics dialog for a record and reads what it shows; shared
// by the dialog's own tests and those that fill it from a real database.

#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/stats/CRVDBStats.h"

namespace ui_test {

struct StatsTexts {
  CString caption, audio, pictures, video, helpName;
  bool hasIcon = false;
};

inline StatsTexts ShowStatistics(const DatabaseStatistics& statistics) {
  StatsTexts texts;
  ScriptedBox<CRVDBStats> dialog(statistics, nullptr);
  dialog.onShown = [&](CRVDBStats& self) {
    self.GetWindowText(texts.caption);
    self.GetDlgItemText(CRVDBStats::kAudioId, texts.audio);
    self.GetDlgItemText(CRVDBStats::kPicturesId, texts.pictures);
    self.GetDlgItemText(CRVDBStats::kVideoId, texts.video);
    texts.hasIcon = ::SendDlgItemMessage(self.m_hWnd, CRVDBStats::kInfoIconId, STM_GETICON, 0, 0) != 0;
    ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
  };
  dialog.DoModal();
  texts.helpName = dialog.GetHelpName();
  return texts;
}

}  // namespace ui_test
