/*
 * Shows the compression and JPEG quality for TIFF export and hands them back after OK.
 * ShowTiffOptions, registered as a callback, copies the caller's values into the dialog and back.
 * Inside, quality is held twice, as the percent in the edit field and as its mirror image on the
 * slider, and each handler that changes one updates the other. m_exchanging marks text set by the
 * program, so that it is not taken for typing.
 */
#include "acquire/tiff/CTiffExportOptions.h"

#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

// Pairs each radio button with its compression code; reading, showing and click handling all go
// through this table, so a new choice needs an entry here.
constexpr struct {
  int id;
  int code;
} kRadios[] = {{CTiffExportOptions::kUncompressedRadio, CTiffExportOptions::kUncompressed},
               {CTiffExportOptions::kJpeg444Radio, CTiffExportOptions::kJpeg444},
               {CTiffExportOptions::kJpeg422Radio, CTiffExportOptions::kJpeg422},
               {CTiffExportOptions::kJpeg411Radio, CTiffExportOptions::kJpeg411}};

bool ShowTiffOptions(int& compression, int& percent) {
  CTiffExportOptions dialog(CWnd::GetActiveWindow());
  dialog.compression = compression;
  dialog.quality = percent;
  // Cancelling leaves the caller's two values untouched.
  if (dialog.DoModal() != IDOK) return false;
  compression = dialog.compression;
  percent = dialog.quality;
  return true;
}

}  // namespace

void RegisterTiffExportOptionsDialog() { RegisterTiffOptionsDialog(&ShowTiffOptions); }

CTiffExportOptions::CTiffExportOptions(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("Export_TIFFSettings");
}

BOOL CTiffExportOptions::OnInitDialog() {
  m_slider.SubclassDlgItem(kQualitySlider, this);
  m_slider.SetRange(0, kSliderMax, FALSE);
  // The slider runs against the quality: 100 % is position 0, 80 % is 20 and 20 % is 80, the end
  // of the range. It is set before the base class's call so that the first exchange shows the
  // right position.
  slider = 100 - quality;
  return CTessoDlg::OnInitDialog();
}

void CTiffExportOptions::DoDataExchange(CDataExchange* dx) {
  m_exchanging = true;
  CTessoDlg::DoDataExchange(dx);
  if (dx->m_bSaveAndValidate) {
    slider = m_slider.GetPos();
    // Stays 0 if no button is checked.
    compression = 0;
    for (const auto& r : kRadios)
      if (IsDlgButtonChecked(r.id) == BST_CHECKED) compression = r.code;
  } else {
    m_slider.SetPos(slider);
    for (const auto& r : kRadios) CheckDlgButton(r.id, r.code == compression ? BST_CHECKED : BST_UNCHECKED);
  }
  DDX_Text(dx, kQualityEdit, quality);
  DDV_MinMaxInt(dx, quality, kQualityMin, kQualityMax);
  m_exchanging = false;
  // Runs after both directions of the exchange, so the quality controls follow the compression
  // just read or shown.
  EnableQuality();
}

void CTiffExportOptions::EnableQuality() {
  const BOOL on = compression != kUncompressed ? TRUE : FALSE;
  for (int id : {kQualityEdit, kQualitySlider})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(on);
}

BOOL CTiffExportOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    for (const auto& r : kRadios)
      if (r.id == id) {
        // Reads the controls back at once, which also enables or greys the quality controls for
        // the new choice.
        UpdateData(TRUE);
        return TRUE;
      }
  }
  if (id == kQualityEdit && code == EN_CHANGE && !m_exchanging) {
    // A typed quality outside the range changes nothing; the range message
    // is for OK.
    BOOL translated = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(kQualityEdit, &translated, TRUE));
    if (translated && typed >= kQualityMin && typed <= kQualityMax) {
      quality = typed;
      slider = 100 - quality;
      m_slider.SetPos(slider);
    }
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CTiffExportOptions::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A slider reports its moves to its parent as scroll messages, with its own window handle in
  // lParam; other scroll messages go to the base class.
  if (message == WM_VSCROLL && lParam && reinterpret_cast<HWND>(lParam) == m_slider.GetSafeHwnd()) {
    slider = m_slider.GetPos();
    quality = 100 - slider;
    // Setting the text raises EN_CHANGE, which OnCommand would otherwise handle as a typed
    // quality.
    m_exchanging = true;
    SetDlgItemInt(kQualityEdit, quality);
    m_exchanging = false;
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
