#include "acquire/raw/CRawImportOptsDlg.h"

#include "browser/lists/IRawImportOptions.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/model/CFileInfo.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using C = CRawImportOptsDlg;

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, C::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 275, d.cy = 161;
  d.title = "RAW import settings";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD text = WS_VISIBLE | SS_LEFT;
  const DWORD slider = WS_VISIBLE | WS_TABSTOP;
  const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  d.items = {
      TemplateItem("Static", text, 7, 9, 70, 10, -1, "Brightness/ Factor 10"),
      TemplateItem("msctls_trackbar32", slider, 80, 7, 150, 14, C::kBrightnessSlider, ""),
      TemplateItem("Edit", edit, 234, 7, 34, 12, C::kBrightnessEdit, ""),
      TemplateItem("Static", text, 7, 27, 70, 10, -1, "Black point"),
      TemplateItem("msctls_trackbar32", slider, 80, 25, 150, 14, C::kBlackPointSlider, ""),
      TemplateItem("Edit", edit, 234, 25, 34, 12, C::kBlackPointEdit, ""),
      TemplateItem("Static", text, 7, 45, 70, 10, -1, "Highlight"),
      TemplateItem("msctls_trackbar32", slider, 80, 43, 150, 14, C::kHighlightSlider, ""),
      TemplateItem("Edit", edit, 234, 43, 34, 12, C::kHighlightEdit, ""),
      TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 7, 62, 120, 72, -1, "Interpolation quality"),
      TemplateItem("Button", radio | WS_GROUP, 14, 74, 100, 12, C::kBilinearRadio, "&Bilinear"),
      TemplateItem("Button", radio, 14, 88, 100, 12, C::kReverseRadio, "&Reverse"),
      TemplateItem("Button", radio, 14, 102, 100, 12, C::kVngRadio, "&VNG"),
      TemplateItem("Button", radio, 14, 116, 100, 12, C::kAhdRadio, "&AHD"),
      TemplateItem("Button", check | WS_GROUP, 134, 70, 134, 12, C::kCameraWhiteBalance, "&Camera white balance"),
      TemplateItem("Button", check, 134, 86, 134, 12, C::kHalfSize, "&Half-size color image"),
      TemplateItem("Button", check, 134, 102, 134, 12, C::kWholeImageWhiteBalance, "&Whole-image white balance"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 140, 50, 14, C::kApplyButton, "Apply"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 218, 140, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, C::kTemplateId, d.Build());
}

class CRawImportOptions : public IRawImportOptions {
 public:
  void ShowModal(CWnd* parent, CFileInfo* record) override {
    if (!record) return;
    CRawImportOptsDlg dialog(record, parent);
    dialog.DoModal();
  }
};

}  // namespace

CRawImportOptsDlg::CRawImportOptsDlg(CFileInfo* record, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_record(record) {
  EnsureTemplate();
  SetHelpName("RAWImportSettings");
  if (m_record) {
    m_record->AddRef();
    m_path = m_record->GetPath();
  }
}

CRawImportOptsDlg::~CRawImportOptsDlg() {
  if (m_record) m_record->Release();
}

int CRawImportOptsDlg::RadioIndex(int id) {
  switch (id) {
    case kBilinearRadio: return 0;
    case kReverseRadio: return 1;
    case kVngRadio: return 2;
    case kAhdRadio: return 3;
    default: return -1;
  }
}

BOOL CRawImportOptsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_brightness.SubclassDlgItem(kBrightnessSlider, this);
  m_blackPoint.SubclassDlgItem(kBlackPointSlider, this);
  m_highlight.SubclassDlgItem(kHighlightSlider, this);
  m_brightness.SetRange(kBrightnessRange.low, kBrightnessRange.high);
  m_blackPoint.SetRange(kBlackPointRange.low, kBlackPointRange.high);
  m_highlight.SetRange(kHighlightRange.low, kHighlightRange.high);

  CJpxFile file(m_path.c_str());
  const int brightness = file.GetRawBrightness(), blackPoint = file.GetRawBlackPoint();
  const int highlight = file.GetRawHighlight();
  m_brightness.SetPos(brightness);
  m_blackPoint.SetPos(blackPoint);
  m_highlight.SetPos(highlight);
  SetDlgItemInt(kBrightnessEdit, brightness);
  SetDlgItemInt(kBlackPointEdit, blackPoint);
  SetDlgItemInt(kHighlightEdit, highlight);
  CheckDlgButton(kCameraWhiteBalance, file.GetRawUseCameraWhiteBalance() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kHalfSize, file.GetRawHalfSizeColorImage() == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kWholeImageWhiteBalance, file.GetRawWholeImageWhiteBalance() ? BST_CHECKED : BST_UNCHECKED);
  // The stored choice is shown; automatic (-1) shows none of the four.
  const int quality = file.GetRawInterpolationQuality();
  for (int id : {kBilinearRadio, kReverseRadio, kVngRadio, kAhdRadio})
    CheckDlgButton(id, RadioIndex(id) == quality ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool CRawImportOptsDlg::Write(int id, int value) {
  CJpxFile file(m_path.c_str());
  bool set = false;
  switch (id) {
    case kBrightnessSlider: set = file.SetRawBrightness(value); break;
    case kBlackPointSlider: set = file.SetRawBlackPoint(value); break;
    case kHighlightSlider: set = file.SetRawHighlight(value); break;
    case kCameraWhiteBalance: set = file.SetRawUseCameraWhiteBalance(value); break;
    case kHalfSize: set = file.SetRawHalfSizeColorImage(value); break;
    case kWholeImageWhiteBalance: set = file.SetRawWholeImageWhiteBalance(value); break;
    default:
      if (RadioIndex(id) >= 0) set = file.SetRawInterpolationQuality(value);
      break;
  }
  return set && file.Flush();
}

void CRawImportOptsDlg::ReloadPicture() {
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    engine->FlushPictureQueue();
    CVideoEngineThread::Wake();
  }
}

void CRawImportOptsDlg::OnSliderReleased(int sliderId, int position) {
  const int editId = sliderId == kBrightnessSlider ? kBrightnessEdit
                     : sliderId == kBlackPointSlider ? kBlackPointEdit
                                                     : kHighlightEdit;
  if (Write(sliderId, position)) SetDlgItemInt(editId, position);
}

void CRawImportOptsDlg::OnSwitch(int id) {
  const int radio = RadioIndex(id);
  const int value = radio >= 0 ? radio : IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
  if (Write(id, value)) ReloadPicture();
}

void CRawImportOptsDlg::ApplyEdit(int editId, int sliderId, const Range& range) {
  BOOL translated = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(editId, &translated, TRUE));
  if (!translated || !range.Holds(value)) return;
  if (!Write(sliderId, value)) return;
  CSliderCtrl& slider = sliderId == kBrightnessSlider ? m_brightness
                        : sliderId == kBlackPointSlider ? m_blackPoint
                                                        : m_highlight;
  slider.SetPos(value);
}

void CRawImportOptsDlg::OnOK() {
  ApplyEdit(kBrightnessEdit, kBrightnessSlider, kBrightnessRange);
  ApplyEdit(kBlackPointEdit, kBlackPointSlider, kBlackPointTyped);
  ApplyEdit(kHighlightEdit, kHighlightSlider, kHighlightRange);
  ReloadPicture();
}

BOOL CRawImportOptsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (id) {
      case kCameraWhiteBalance:
      case kHalfSize:
      case kWholeImageWhiteBalance:
      case kBilinearRadio:
      case kReverseRadio:
      case kVngRadio:
      case kAhdRadio:
        OnSwitch(id);
        return TRUE;
      case kApplyButton:
        OnOK();
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CRawImportOptsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL && LOWORD(wParam) == TB_THUMBPOSITION && lParam) {
    const HWND from = reinterpret_cast<HWND>(lParam);
    for (CSliderCtrl* slider : {&m_brightness, &m_blackPoint, &m_highlight})
      if (slider->GetSafeHwnd() == from) {
        OnSliderReleased(slider->GetDlgCtrlID(), slider->GetPos());
        return 0;
      }
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void RegisterRawImportOptions() {
  static CRawImportOptions options;
  SetRawImportOptions(&options);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_acquire_raw_CRawImportOptsDlg();
void DialogTemplateBuilder_acquire_raw_CRawImportOptsDlg() { EnsureTemplate(); }
