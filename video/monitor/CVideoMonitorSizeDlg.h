#pragma once
// "Customize slideshow monitor...": the width and height of the monitor's
// own size, each between 80 and 2048. The caller fills the two members
// before DoModal and reads them after OK. There is no Cancel button;
// closing the dialog otherwise keeps the old size.

#include "ui/dialogs/CTessoDlg.h"

class CVideoMonitorSizeDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1062;
  enum : int { kWidthEdit = 5117, kWidthSpin = 1913, kHeightEdit = 4239, kHeightSpin = 1914 };
  static constexpr int kMinimum = 80, kMaximum = 2048;

  explicit CVideoMonitorSizeDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  int SizeWidth = 0;
  int SizeHeight = 0;
};
