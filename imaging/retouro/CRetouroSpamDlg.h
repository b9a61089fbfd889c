#pragma once
// The notice that presents the photo-repair program: two titles, two body
// texts and the button texts, all given by the code that shows it, and a
// "Don't show this message again" box whose state the caller reads after
// DoModal and stores.

#include <string>

#include "ui/dialogs/CRVTessoDialog.h"

class CRetouroSpamDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1139;
  static constexpr int kTitleId = 5414;
  static constexpr int kTitle2Id = 5415;
  static constexpr int kBodyId = 5691;
  static constexpr int kBody2Id = 5692;
  static constexpr int kDontShowId = 5690;

  explicit CRetouroSpamDlg(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\RetouroMsg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  std::string title, title2, body, body2, okText, cancelText;
  int dontShowAgain = 0;
};
