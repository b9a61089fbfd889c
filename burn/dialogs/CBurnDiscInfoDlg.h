#pragma once
// The disc in a recorder: medium, kind of disc, finalisation, capacity and
// free space (for CDs also as audio playing time), tracks and sessions.

#include "platform/base/CString.h"
#include "ui/dialogs/CTessoDlg.h"

class CBurnSupport;
struct DiscInfoRecord;

class CBurnDiscInfoDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 985;
  static constexpr int kRecorder = 4211, kReload = 4995, kMedium = 4985, kDisc = 4987, kDiscType = 4988,
                       kFirstTrack = 4990, kLastTrack = 4991, kCapacity = 4993, kFreeSpace = 4994, kSessions = 4996,
                       kFinalize = 4997;

  CBurnDiscInfoDlg(CBurnSupport* support, CWnd* parent);

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ShowDisc(int index);

  static const char* MediumText(int mediaKind);
  static const char* DiscTypeText(int discKind);
  static const char* FinalizeText(int state);
  // "702.8 MB (corresponds to 79:57:72 minute[s] audio)" for a CD.
  static CString SizeText(LONGLONG bytes, int sectors, bool cd);

 private:
  CBurnSupport* m_support;
  int m_selected = -1;
};
