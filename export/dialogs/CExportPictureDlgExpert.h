#pragma once
// The lower page of the picture-export dialog: target format and its
// options, size with aspect ratio and resolution fader, small pictures and
// the photo's edits, for the profile the upper page chose. Every change goes
// back into the profile before another is shown or the export starts.

#include <string>

#include "ui/dialogs/CRVTessoDialog.h"

class CExportPictureDlg;
class CExportPictureList;
class CImageExport;

class CExportPictureDlgExpert : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1386;
  static constexpr int kFormatCombo = 6003, kSizeAll = 6004, kSizeSmaller = 6005, kEffectsNo = 6006,
                       kEffectsCopy = 6007, kEffectsApply = 6008, kAdjustSize = 6030, kFader = 6032,
                       kFormatSettings = 6033, kRatioCombo = 6043, kChangeFormat = 6154, kHeightEdit = 4242,
                       kWidthEdit = 4245, kWidthLabel = 6027, kHeightLabel = 6028, kXLabel = 6029,
                       kRatioLabel = 6052, kSizeLabel = 6053, kFaderLabel = 6183, kFormatGroup = 6026,
                       kSizeGroup = 6025, kEffectsGroup = 6040;

  explicit CExportPictureDlgExpert(CExportPictureDlg* owner);

  void SetProfiles(CExportPictureList* profiles) { m_profiles = profiles; }
  // Stores the page into the profile shown so far, then shows `id`.
  void LoadProfile(int id);
  void StoreProfile();
  std::string BuildSummary();
  int GetShownId() const { return m_shownId; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  int FieldNumber(int id);
  void SetField(int id, int value);
  int SelectedRatio();
  int EffectsChoice();
  void UpdateSizeControls();
  void UpdateFormatLock();
  void EvaluateChangeFormat();
  void SelectFormat();
  void HeightFromWidth(int presetHeight);
  void WidthFromHeight();
  void SetFader(int width);
  void OnFader();
  void OnMoreOptions();
  void Summary();

  CExportPictureDlg* m_owner;
  CExportPictureList* m_profiles = nullptr;
  CImageExport* m_exporter = nullptr;
  bool m_adjustSize = false;
  int m_updating = 1;
  bool m_initialised = false;
  int m_shownId = -1;
  int m_lastFader = 0;
};
