#pragma once
// The plain window shown while a rewritable disc is erased: it holds the
// mouse, so nothing else is clicked until the erase has ended. Made by the
// constructor, taken down by the destructor.

#include "platform/mfc/CDialog.h"

class CBurnWaitDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 986;

  explicit CBurnWaitDlg(CWnd* parent);
  ~CBurnWaitDlg() override;
  CBurnWaitDlg(const CBurnWaitDlg&) = delete;
  CBurnWaitDlg& operator=(const CBurnWaitDlg&) = delete;
};
