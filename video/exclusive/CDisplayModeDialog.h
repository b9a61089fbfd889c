#pragma once
// The two choices of "Adjust" for the full-screen output: the display
// (asked only when there are several) and then one of its modes. Each
// fills its list with one row per entry, in the order given, and hands
// back the chosen row after OK.

#include <vector>

#include "ui/dialogs/CTessoDlg.h"
#include "video/exclusive/CZTDirectDraw.h"

class CDisplayChoiceDlg : public CTessoDlg {
 public:
  enum : int { kList = 1827 };

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // As stored on OK (see the dialogs below).
  int GetChosenRow() const { return m_chosen; }
  const std::vector<CString>& Rows() const { return m_rows; }

 protected:
  CDisplayChoiceDlg(UINT templateId, std::vector<CString> rows, int firstRow, CWnd* parent);

 private:
  std::vector<CString> m_rows;
  // What the first row is stored as: 0 for the device dialog, 1 for the
  // mode dialog; one below it means no row was chosen.
  int m_firstRow;
  int m_chosen;
};

// The chosen row counts from 0; -1 without a selection.
class CDeviceDialog : public CDisplayChoiceDlg {
 public:
  static constexpr UINT kTemplateId = 1550;
  CDeviceDialog(const std::vector<DirectDrawDeviceEntry>& devices, CWnd* parent);
};

// The chosen row counts from 1; 0 without a selection.
class CDisplayModeDialog : public CDisplayChoiceDlg {
 public:
  static constexpr UINT kTemplateId = 688;
  CDisplayModeDialog(const std::vector<DisplayModeEntry>& modes, CWnd* parent);
};
