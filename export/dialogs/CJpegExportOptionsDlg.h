#pragma once
// The JPEG quality of exports: a vertical slider (top 100, bottom 20) and
// the number itself; the typed number wins on OK.

#include "ui/dialogs/CRVTessoDialog.h"

class CJpegExportOptionsDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1089;
  static constexpr int kQualityId = 4760;
  static constexpr int kSliderId = 513;

  explicit CJpegExportOptionsDlg(CWnd* parent);

  void SetQuality(int quality) { m_quality = quality; }
  int GetQuality() const { return m_quality; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_quality = 75;
};

// Makes this dialog the one the JPEG export options show (at start).
void RegisterJpegExportOptionsDialog();
