#include "acquire/tiff/CTiffExportOptions.h"

#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

constexpr struct {
  int id;
  int code;
} kRadios[] = {{CTiffExportOptions::kUncompressedRadio, CTiffExportOptions::kUncompressed},
               {CTiffExportOptions::kJpeg444Radio, CTiffExportOptions::kJpeg444},
               {CTiffExportOptions::kJpeg422Radio, CTiffExportOptions::kJpeg422},
               {CTiffExportOptions::kJpeg411Radio, CTiffExportOptions::kJpeg411}};

void EnsureTiffExportOptionsTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CTiffExportOptions::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 190, d.cy = 110;
  d.title = "TIFF export options";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  // The group boxes lie over the controls they frame: clicks pass through.
  auto group = [](short x, short y, short cx, short cy, DWORD style, const char* title) {
    auto item = TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX | style, x, y, cx, cy, -1, title);
    item.exStyle |= WS_EX_TRANSPARENT;
    return item;
  };
  d.items = {
      group(7, 7, 100, 72, 0, "Compression"),
      TemplateItem("Button", radio | WS_GROUP, 14, 20, 88, 12, CTiffExportOptions::kUncompressedRadio, "Uncompressed"),
      TemplateItem("Button", radio, 14, 34, 88, 12, CTiffExportOptions::kJpeg444Radio, "JPEG 4:4:4"),
      TemplateItem("Button", radio, 14, 48, 88, 12, CTiffExportOptions::kJpeg422Radio, "JPEG 4:2:2"),
      TemplateItem("Button", radio, 14, 62, 88, 12, CTiffExportOptions::kJpeg411Radio, "JPEG 4:1:1"),
      group(114, 7, 69, 72, WS_GROUP, "Quality"),
      TemplateItem("msctls_trackbar32", WS_VISIBLE | WS_TABSTOP | TBS_VERT, 120, 18, 18, 56, CTiffExportOptions::kQualitySlider, "Slider1"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 142, 38, 26, 12, CTiffExportOptions::kQualityEdit, ""),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 170, 40, 10, 10, -1, "%"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 76, 89, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 133, 89, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CTiffExportOptions::kTemplateId, d.Build());
}

bool ShowTiffOptions(int& compression, int& percent) {
  CTiffExportOptions dialog(CWnd::GetActiveWindow());
  dialog.compression = compression;
  dialog.quality = percent;
  if (dialog.DoModal() != IDOK) return false;
  compression = dialog.compression;
  percent = dialog.quality;
  return true;
}

}  // namespace

void RegisterTiffExportOptionsDialog() { RegisterTiffOptionsDialog(&ShowTiffOptions); }

CTiffExportOptions::CTiffExportOptions(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureTiffExportOptionsTemplate();
  SetHelpName("Export_TIFFSettings");
}

BOOL CTiffExportOptions::OnInitDialog() {
  m_slider.SubclassDlgItem(kQualitySlider, this);
  m_slider.SetRange(0, kSliderMax, FALSE);
  slider = 100 - quality;
  return CTessoDlg::OnInitDialog();
}

void CTiffExportOptions::DoDataExchange(CDataExchange* dx) {
  m_exchanging = true;
  CTessoDlg::DoDataExchange(dx);
  if (dx->m_bSaveAndValidate) {
    slider = m_slider.GetPos();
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
  if (message == WM_VSCROLL && lParam && reinterpret_cast<HWND>(lParam) == m_slider.GetSafeHwnd()) {
    slider = m_slider.GetPos();
    quality = 100 - slider;
    m_exchanging = true;
    SetDlgItemInt(kQualityEdit, quality);
    m_exchanging = false;
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_acquire_tiff_CTiffExportOptions();
void DialogTemplateBuilder_acquire_tiff_CTiffExportOptions() { EnsureTiffExportOptionsTemplate(); }
