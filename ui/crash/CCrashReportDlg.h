#pragma once
// The crash log as read-only text, closed with "Close".

#include "ui/dialogs/CTessoDlg.h"

class CCrashReportDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1419;
  static constexpr int kReportTextId = 4893;

  CCrashReportDlg();

  BOOL OnInitDialog() override;
};
