#pragma once
// How one RAW picture is developed: brightness, black point, highlights,
// the demosaicing quality and three switches. Every change is written to
// the picture's side file at once and, except while a slider is dragged,
// shown at once: the picture view develops the picture again. Nothing is
// undone on Cancel.

#include <string>

#include "platform/mfc/CSliderCtrl.h"
#include "ui/dialogs/CTessoDlg.h"

class CFileInfo;

class CRawImportOptsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1503;
  enum : int {
    kBrightnessSlider = 1771,
    kBrightnessEdit = 4238,
    kBlackPointSlider = 6455,
    kBlackPointEdit = 4239,
    kHighlightSlider = 6456,
    kHighlightEdit = 4245,
    kBilinearRadio = 5247,
    kReverseRadio = 5248,
    kVngRadio = 4199,
    kAhdRadio = 5249,
    kCameraWhiteBalance = 4229,
    kHalfSize = 1764,
    kWholeImageWhiteBalance = 1782,
    kApplyButton = 4428,
  };
  // What the sliders and edits accept. Brightness is kept in tenths.
  struct Range {
    int low, high;
    bool Holds(int value) const { return value >= low && value <= high; }
  };
  static constexpr Range kBrightnessRange{0, 500};
  static constexpr Range kBlackPointRange{-1, 100};
  static constexpr Range kBlackPointTyped{-1, 99};
  static constexpr Range kHighlightRange{0, 9};

  CRawImportOptsDlg(CFileInfo* record, CWnd* parent);
  ~CRawImportOptsDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // "Apply": the dialog stays open.
  void OnOK() override;

 private:
  // The radio buttons in the order of their stored index 0 to 3.
  static int RadioIndex(int id);
  void OnSliderReleased(int sliderId, int position);
  void OnSwitch(int id);
  // Writes the edit's number under its key when `range` holds it; false
  // when the write failed (the user has been told).
  bool ApplyEdit(int editId, int sliderId, const Range& range);
  bool Write(int id, int value);
  void ReloadPicture();

  CFileInfo* m_record;
  std::string m_path;
  CSliderCtrl m_brightness, m_blackPoint, m_highlight;
};

// Registers the dialog for the file lists' RAW options command.
void RegisterRawImportOptions();
