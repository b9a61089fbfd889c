#pragma once
// How a picture is saved as TIFF: uncompressed or with JPEG compression at
// one of three chroma subsamplings, and the JPEG quality in percent. The
// caller sets the compression code and the quality before DoModal and
// reads them back after OK.

#include "platform/mfc/CSliderCtrl.h"
#include "ui/dialogs/CTessoDlg.h"

class CTiffExportOptions : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 977;
  enum : int {
    kQualityEdit = 4760,
    kQualitySlider = 4907,
    kUncompressedRadio = 4908,
    kJpeg444Radio = 4909,
    kJpeg422Radio = 4911,
    kJpeg411Radio = 4912,
  };
  // The compression codes, passed through unchanged.
  enum : int { kUncompressed = 3, kJpeg444 = 11, kJpeg422 = 24, kJpeg411 = 22 };
  static constexpr int kSliderMax = 80;
  static constexpr int kQualityMin = 20, kQualityMax = 100;

  explicit CTiffExportOptions(CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int slider = 0;
  int quality = 80;
  int compression = kUncompressed;

 private:
  void EnableQuality();

  CSliderCtrl m_slider;
  bool m_exchanging = false;
};

// The TIFF export options show this dialog from now on (called once at
// start); it opens over the active window.
void RegisterTiffExportOptionsDialog();
