#pragma once
// Sets up a folder slideshow: the picture to begin with, the whole folder
// or that picture alone, the seconds per picture, the proportions and the
// soft fade. The engine's folder slideshow and the video monitor's
// slideshow source open it with their values and take them back on OK.

#include <string>

#include "engine/core/EngineServices.h"
#include "ui/dialogs/CTessoDlg.h"

class CSlideShowDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 787;
  enum Control : int {
    kPathEdit = 4408, kSearchButton = 1836, kKeepProportions = 4410, kWholeFolder = 4409, kSecondsEdit = 4246,
    kFadeCheck = 4411, kFadeTimeEdit = 4412,
  };
  static constexpr UINT kFilterText = 59364, kTitleText = 59647;

  // The engine's folder slideshow and the monitor's source keep the same.
  using Values = FolderSlideshow;

  CSlideShowDlg(const Values& values, bool searchAtOnce, CWnd* parent);

  const Values& GetValues() const { return m_values; }
  bool WasFileChosen() const { return m_fileChosen; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 protected:
  // The system's file choice, from `start`; false when nothing was chosen.
  virtual bool ChooseFile(const std::string& start, std::string& chosen);

 private:
  void ReadValues();
  void ShowValues();
  void EnableFolderControls();
  // True when a file was chosen.
  bool Search();

  Values m_values;
  bool m_searchAtOnce;
  bool m_fileChosen = false;
};
