#pragma once
// Asks how a page is scanned, as a scanner's own settings window does: the
// resolution, the colour mode, the source (a document feeder hands over all
// its pages) and the area in millimetres, each from what the scanner
// offers. A choice the scanner does not offer is greyed.

#include "platform/devices/SaneScanner.h"
#include "ui/dialogs/CTessoDlg.h"

class CScanOptionsDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1068;
  enum : int {
    kResolution = 1001,
    kMode = 1002,
    kSource = 1003,
    kLeft = 1004,
    kTop = 1005,
    kWidth = 1006,
    kHeight = 1007,
    kWholeArea = 1008,
  };

  // `settings`: the choices shown first (those of the last scan); values
  // the scanner does not offer give way to its own.
  CScanOptionsDlg(platform::ScannerChoices choices, platform::ScanSettings settings, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  const platform::ScanSettings& GetSettings() const { return m_settings; }

 private:
  void ShowArea(double left, double top, double width, double height);
  // The area typed, within the scanner's; false after telling what is wrong.
  bool ReadArea();

  platform::ScannerChoices m_choices;
  platform::ScanSettings m_settings;
};
