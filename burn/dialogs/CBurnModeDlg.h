#pragma once
// Asks which kind of disc to make from the file sets about to be burned,
// and tells for the kind in focus what the disc is good for and how many
// discs the first set needs. A kind's button ends the dialog with IDOK;
// "Quit" with IDCANCEL. The caller's kind holds the last kind shown or
// chosen (7 until then).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/dialogs/CTessoDlg.h"

class TAryOfBurnArrays;

class CBurnModeDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1021;
  static constexpr int kAudioCd = 5055, kDataCd = 5056, kDataDvd = 5057, kCopyAudioCd = 5058, kWmvHd = 5059,
                       kTvJpeg = 5060, kSlideshow = 5061;
  static constexpr int kDiscsText = 5615, kSizeText = 5617, kDescriptionText = 5618, kInfoGroup = 6083;

  CBurnModeDlg(int* kind, TAryOfBurnArrays* fileSets, UINT templateId, CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\ChooseBurnMode.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The kind of a button, -1 for another control.
  static int KindOfButton(int id);
  // The three texts for a kind; nothing without a file set.
  void ShowKindInfo(int kind);
  // "1 DVD(s) ... 4.5 GB space left", " " for the kinds without a count.
  static CString DiscsText(int kind, ULONGLONG totalBytes, LONGLONG playMilliseconds);
  static CString DescriptionText(int kind);

 private:
  int* m_kind;
  TAryOfBurnArrays* m_fileSets;
};
