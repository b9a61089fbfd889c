/*
 * Lets the user choose the format of a video export and, in the second dialog, also its style, and
 * keeps both choices in the conversion settings. One table links a format's number to its button
 * in the first dialog and its text in the second one's list, so both read and write the same
 * stored value. They differ in when they save: the first stores a format at the click, the second
 * stores nothing before OK.
 */
#include "audio/convert/CChooseVideoExportModul.h"

#include "audio/convert/ConversionSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

using D1 = CChooseVideoExportModul;
using D2 = CChooseVideoExportModul2;

// The two keys were declared with these two spellings of the section.
constexpr char kTypeSection[] = "Videoexport";
constexpr char kStyleSection[] = "VideoExport";

// A row's position is the number that is saved, so reordering rows would change the meaning of
// stored choices. Format 2, for example, is the AVI row in both dialogs.
struct FormatRow {
  int button;            // of the first dialog
  const char* listText;  // of the second dialog's list
};
// By format value.
constexpr FormatRow kFormats[VideoExportChoice::kFormats] = {
    {D1::kWmv, "Microsoft Windows Media Video (*.wmv)"},
    {D1::kRvv, "Tavik Video (*.rvv)"},
    {D1::kAvi, "AVI Video (*.avi) "},
    {D1::kReal, "Real Video (*.rm) "},
    {D1::kMov, "Quicktime Video (*.mov) "},
};

// BM_SETCHECK sends no BN_CLICKED back, so the command handlers can set the marks without calling
// themselves again.
void Check(CWnd* dialog, int id, bool on) {
  dialog->SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// WM_COMMAND carries the control's id in the low word and the notification in the high word. Both
// must match, or other notifications of the same button would count as clicks.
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
  SetHelpName("VideoExportModule");
}

int CChooseVideoExportModul::ButtonOf(int format) {
  // The range test protects the table from a number outside it; -1 means no button.
  return format >= 0 && format < VideoExportChoice::kFormats ? kFormats[format].button : -1;
}

// The reverse of ButtonOf. The -1 for an unknown button is what lets OnCommand pass OK and Cancel
// on to the base class.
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

// Sets every button, not just the chosen one, so the previous mark is cleared. A stored number
// outside the table leaves all of them unmarked.
void CChooseVideoExportModul::ShowFormat(int format) {
  for (int each = 0; each < VideoExportChoice::kFormats; ++each) Check(this, kFormats[each].button, each == format);
}

BOOL CChooseVideoExportModul::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  ShowFormat(VideoExportChoice::GetExportType());
  return TRUE;
}

BOOL CChooseVideoExportModul::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A click on kMov gives 4, which is stored and shown; any other notification or control gives -1
  // and goes to the base class.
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

// Any style other than these two clears both marks, and OnOK then saves kHandToMovieShow.
void CChooseVideoExportModul2::ShowStyle(int style) {
  Check(this, kRenderToVideo, style == VideoExportChoice::kRenderToVideo);
  Check(this, kHandToMovieShow, style == VideoExportChoice::kHandToMovieShow);
}

BOOL CChooseVideoExportModul2::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const int type = VideoExportChoice::GetExportType();
  for (int format = 0; format < VideoExportChoice::kFormats; ++format) {
    // The list returns the position it gave the text, which need not equal the format if the list
    // sorts. The format therefore travels as item data, and OnOK reads it from there.
    const LRESULT at = SendDlgItemMessage(kFormatCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFormats[format].listText));
    SendDlgItemMessage(kFormatCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), format);
    if (format == type) SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  ShowStyle(VideoExportChoice::GetExportStyle());
  return TRUE;
}

BOOL CChooseVideoExportModul2::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (Clicked(wParam, kRenderToVideo) || Clicked(wParam, kHandToMovieShow)) {
    // Only moves the marks. The style is read back from the buttons in OnOK, so Cancel leaves the
    // stored one as it was.
    ShowStyle(Clicked(wParam, kRenderToVideo) ? VideoExportChoice::kRenderToVideo : VideoExportChoice::kHandToMovieShow);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CChooseVideoExportModul2::OnOK() {
  const LRESULT selected = SendDlgItemMessage(kFormatCombo, CB_GETCURSEL, 0, 0);
  // With nothing selected CB_GETCURSEL gives -1, and format 0, the first row of the table, is
  // saved.
  const int format =
      selected >= 0 ? static_cast<int>(SendDlgItemMessage(kFormatCombo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0)) : 0;
  VideoExportChoice::SetExportType(format);
  const bool toVideo = SendDlgItemMessage(kRenderToVideo, BM_GETCHECK, 0, 0) == BST_CHECKED;
  VideoExportChoice::SetExportStyle(toVideo ? VideoExportChoice::kRenderToVideo : VideoExportChoice::kHandToMovieShow);
  // The base class ends the dialog, so the controls are read and both settings written before this
  // call.
  CTessoDlg::OnOK();
}
