#pragma once
// What a recorder is and can do: its identity, connection and cache, the
// disc in it, and its features as read-only check boxes. "Reload" and a
// change of the recorder read it again.

#include "ui/dialogs/CTessoDlg.h"

class CBurnSupport;
struct RecorderInfoRecord;

class CRecorderInfoDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 984;
  static constexpr int kRecorder = 4958, kReload = 4973, kClose = 8, kDevice = 4977, kFirmware = 4978, kCache = 4979,
                       kAdapter = 4980, kId = 4981, kLun = 4982, kDrive = 4983, kManufacturer = 4984, kDisc = 4985;

  CRecorderInfoDlg(CBurnSupport* support, CWnd* parent);

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ShowRecorder(int index);
  // The check box of each capability bit; 0 for the bits without one.
  static int FeatureBox(int bit);
  // The texts of the record: unknown values read "unknown".
  static CString CacheText(const RecorderInfoRecord& record);

 private:
  CBurnSupport* m_support;
  int m_selected = -1;
};
