#include "audio/convert/CChooseVideoExportModul.h"

#include "audio/convert/ConversionSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using D1 = CChooseVideoExportModul;
using D2 = CChooseVideoExportModul2;

// The two keys were declared with these two spellings of the section.
constexpr char kTypeSection[] = "Videoexport";
constexpr char kStyleSection[] = "VideoExport";

struct FormatRow {
  int button;
  const char* caption;   // of the first dialog's button
  const char* listText;  // of the second dialog's list
};
// By format value.
constexpr FormatRow kFormats[VideoExportChoice::kFormats] = {
    {D1::kWmv, "Microsoft WMV", "Microsoft Windows Media Video (*.wmv)"},
    {D1::kRvv, "Tavik Video (*.rvv)", "Tavik Video (*.rvv)"},
    {D1::kAvi, "AVI Video (*.avi) ", "AVI Video (*.avi) "},
    {D1::kReal, "Real Video (*.rm) ", "Real Video (*.rm) "},
    {D1::kMov, "Quicktime Video (*.mov) ", "Quicktime Video (*.mov) "},
};

void EnsureTemplates() {
  auto& table = ResourceTable::Instance();
  const DWORD radio = WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON;
  if (!table.Find(ResourceTable::Kind::Dialog, D1::kTemplateId)) {
    lumira::user::DialogDescription d = ModalDialogFrame("Video export", 180, 120);
    d.items.push_back(TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 7, 4, 166, 90, D1::kGroup, "Format"));
    for (int format = 0; format < VideoExportChoice::kFormats; ++format)
      d.items.push_back(TemplateItem("Button", radio, 15, static_cast<short>(16 + 15 * format), 150, 12,
                                     kFormats[format].button, kFormats[format].caption));
    d.items.push_back(TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 100, 50, 14, IDOK, "OK"));
    d.items.push_back(TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 123, 100, 50, 14, IDCANCEL, "Cancel"));
    table.Register(ResourceTable::Kind::Dialog, D1::kTemplateId, d.Build());
  }
  if (!table.Find(ResourceTable::Kind::Dialog, D2::kTemplateId)) {
    lumira::user::DialogDescription d = ModalDialogFrame("Video export", 180, 126);
    d.items = {
        TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 7, 4, 166, 36, D2::kGroup, "Format"),
        TemplateItem("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 15, 18, 150, 100,
                     D2::kFormatCombo, ""),
        TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 7, 44, 166, 52, D2::kStyleGroup, "Export"),
        TemplateItem("Button", radio, 15, 58, 150, 12, D2::kRenderToVideo, "Render the mix to a video file"),
        TemplateItem("Button", radio, 15, 76, 150, 12, D2::kHandToMovieShow, "Hand the mix to the movie show"),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 104, 50, 14, IDOK, "OK"),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 123, 104, 50, 14, IDCANCEL, "Cancel"),
    };
    table.Register(ResourceTable::Kind::Dialog, D2::kTemplateId, d.Build());
  }
}

void Check(CWnd* dialog, int id, bool on) {
  dialog->SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Clicked(WPARAM wParam, int id) {
  return LOWORD(static_cast<DWORD>(wParam)) == id && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED;
}

}  // namespace

int VideoExportChoice::GetExportType() { return ReadConversionSetting(kTypeSection, "ExportType", kWmv); }
void VideoExportChoice::SetExportType(int format) { WriteConversionSetting(kTypeSection, "ExportType", format); }
int VideoExportChoice::GetExportStyle() {
  return ReadConversionSetting(kStyleSection, "ExportStyle", kHandToMovieShow);
}
void VideoExportChoice::SetExportStyle(int style) { WriteConversionSetting(kStyleSection, "ExportStyle", style); }

CChooseVideoExportModul::CChooseVideoExportModul(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureTemplates();
  SetHelpName("VideoExportModule");
}

int CChooseVideoExportModul::ButtonOf(int format) {
  return format >= 0 && format < VideoExportChoice::kFormats ? kFormats[format].button : -1;
}

int CChooseVideoExportModul::FormatOf(int button) {
  for (int format = 0; format < VideoExportChoice::kFormats; ++format)
    if (kFormats[format].button == button) return format;
  return -1;
}

void CChooseVideoExportModul::RegisterControls() {
  static const struct {
    const char* name;
    int id;
  } kNames[] = {{"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"IDC_GRP_EXPORT", kGroup}, {"IDC_WMV", kWmv},
                {"IDC_RVV", kRvv}, {"IDC_AVI", kAvi},       {"IDC_REAL", kReal},      {"IDC_MOV", kMov}};
  for (const auto& control : kNames) RegisterControl(control.name, control.id, nullptr, nullptr);
}

void CChooseVideoExportModul::ShowFormat(int format) {
  for (int each = 0; each < VideoExportChoice::kFormats; ++each) Check(this, kFormats[each].button, each == format);
}

BOOL CChooseVideoExportModul::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  ShowFormat(VideoExportChoice::GetExportType());
  return TRUE;
}

BOOL CChooseVideoExportModul::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int format = HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED ? FormatOf(LOWORD(static_cast<DWORD>(wParam))) : -1;
  if (format >= 0) {
    // The choice stands at once, whether the dialog then ends with OK or not.
    VideoExportChoice::SetExportType(format);
    ShowFormat(format);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

CChooseVideoExportModul2::CChooseVideoExportModul2(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureTemplates();
  SetHelpName("VideoExportModule2");
}

void CChooseVideoExportModul2::RegisterControls() {
  static const struct {
    const char* name;
    int id;
  } kNames[] = {{"IDOK", IDOK},
                {"IDCANCEL", IDCANCEL},
                {"IDC_RENDERMIX_TO_VIDEO", kRenderToVideo},
                {"IDC_RENDERMIX_TO_CLIPVORA", kHandToMovieShow},
                {"IDC_COMBO_EXPORT_FORMAT", kFormatCombo},
                {"IDC_GRP_EXPORT", kGroup},
                {"IDC_GRP_STYLE", kStyleGroup}};
  for (const auto& control : kNames) RegisterControl(control.name, control.id, nullptr, nullptr);
}

void CChooseVideoExportModul2::ShowStyle(int style) {
  Check(this, kRenderToVideo, style == VideoExportChoice::kRenderToVideo);
  Check(this, kHandToMovieShow, style == VideoExportChoice::kHandToMovieShow);
}

BOOL CChooseVideoExportModul2::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const int type = VideoExportChoice::GetExportType();
  for (int format = 0; format < VideoExportChoice::kFormats; ++format) {
    const LRESULT at = SendDlgItemMessage(kFormatCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFormats[format].listText));
    SendDlgItemMessage(kFormatCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), format);
    if (format == type) SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  ShowStyle(VideoExportChoice::GetExportStyle());
  return TRUE;
}

BOOL CChooseVideoExportModul2::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (Clicked(wParam, kRenderToVideo) || Clicked(wParam, kHandToMovieShow)) {
    ShowStyle(Clicked(wParam, kRenderToVideo) ? VideoExportChoice::kRenderToVideo : VideoExportChoice::kHandToMovieShow);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CChooseVideoExportModul2::OnOK() {
  const LRESULT selected = SendDlgItemMessage(kFormatCombo, CB_GETCURSEL, 0, 0);
  const int format =
      selected >= 0 ? static_cast<int>(SendDlgItemMessage(kFormatCombo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0)) : 0;
  VideoExportChoice::SetExportType(format);
  const bool toVideo = SendDlgItemMessage(kRenderToVideo, BM_GETCHECK, 0, 0) == BST_CHECKED;
  VideoExportChoice::SetExportStyle(toVideo ? VideoExportChoice::kRenderToVideo : VideoExportChoice::kHandToMovieShow);
  CTessoDlg::OnOK();
}
