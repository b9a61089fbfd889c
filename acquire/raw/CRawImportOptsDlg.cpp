/*
 * Shows and stores the development options of one RAW picture. The controls are filled from the
 * side file when the dialog opens, and each later change passes through Write, which opens the
 * side file, sets one value and flushes it. Switches and Apply then make the engine drop its
 * queued pictures, whereas a released slider only stores its value and updates its edit. The
 * record is held by a reference for the dialog's lifetime, and its path is copied once.
 */
#include "acquire/raw/CRawImportOptsDlg.h"

#include "browser/lists/IRawImportOptions.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/manager/UnsavedEditsNotice.h"
#include "files/model/CFileInfo.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/kernel/Errors.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using C = CRawImportOptsDlg;

// Lets the file lists open the dialog through an interface, without knowing its class. Without a
// record nothing is shown.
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
  SetHelpName("RAWImportSettings");
  if (m_record) {
    // Paired with the Release in the destructor, so the record outlives the modal loop.
    m_record->AddRef();
    m_path = m_record->GetPath();
  }
}

CRawImportOptsDlg::~CRawImportOptsDlg() {
  if (m_record) m_record->Release();
}

// The result -1 also tells Write and OnSwitch that a control is not one of the radio buttons.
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
  // The ranges go in before the positions, because a trackbar keeps its position within its range:
  // a brightness of 300 would not fit the usual 0 to 100.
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
  // Only the value 1 counts, as in RawDevelopOptions::HalfSize; the two white balance switches
  // take any value but 0.
  CheckDlgButton(kHalfSize, file.GetRawHalfSizeColorImage() == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kWholeImageWhiteBalance, file.GetRawWholeImageWhiteBalance() ? BST_CHECKED : BST_UNCHECKED);
  // The stored choice is shown; automatic (-1) shows none of the four.
  const int quality = file.GetRawInterpolationQuality();
  for (int id : {kBilinearRadio, kReverseRadio, kVngRadio, kAhdRadio})
    CheckDlgButton(id, RadioIndex(id) == quality ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Stores one value under the key that belongs to the control. True means that it has reached the
// file, and callers update the other controls or the view only then.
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
      // An id that is no radio button leaves `set` false, and nothing is written.
      if (RadioIndex(id) >= 0) set = file.SetRawInterpolationQuality(value);
      break;
  }
  if (!set) return false;
  // Cleared so that the code shown to the user comes from the flush and not from some earlier
  // call.
  SetLastError(0);
  if (file.Flush()) return true;
  // The photo must not be developed as if the choice were kept.
  UnsavedEditsNotice::Show({m_path}, GetLastError(), this);
  return false;
}

void CRawImportOptsDlg::ReloadPicture() {
  // There may be no engine, and then there is no view to refresh. The queue is emptied before the
  // thread is woken, so that it finds the old pictures gone.
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    engine->FlushPictureQueue();
    CVideoEngineThread::Wake();
  }
}

void CRawImportOptsDlg::OnSliderReleased(int sliderId, int position) {
  const int editId = sliderId == kBrightnessSlider ? kBrightnessEdit
                     : sliderId == kBlackPointSlider ? kBlackPointEdit
                                                     : kHighlightEdit;
  // The edit follows only a stored value. The view is not refreshed here; the next switch or Apply
  // does that.
  if (Write(sliderId, position)) SetDlgItemInt(editId, position);
}

void CRawImportOptsDlg::OnSwitch(int id) {
  const int radio = RadioIndex(id);
  // A radio button stores its index, so kAhdRadio gives 3; a check box stores 1 or 0 from its
  // state after the click.
  const int value = radio >= 0 ? radio : IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
  if (Write(id, value)) ReloadPicture();
}

// Text that is no number or lies outside the range is passed over with true, so OnOK goes on to
// the next edit: 120 for brightness is stored, 501 is not. The slider moves only after the write
// succeeded.
bool CRawImportOptsDlg::ApplyEdit(int editId, int sliderId, const Range& range) {
  BOOL translated = FALSE;
  // Read as a signed number, because -1 is a valid black point.
  const int value = static_cast<int>(GetDlgItemInt(editId, &translated, TRUE));
  if (!translated || !range.Holds(value)) return true;
  if (!Write(sliderId, value)) return false;
  CSliderCtrl& slider = sliderId == kBrightnessSlider ? m_brightness
                        : sliderId == kBlackPointSlider ? m_blackPoint
                                                        : m_highlight;
  slider.SetPos(value);
  return true;
}

void CRawImportOptsDlg::OnOK() {
  // A write the disk refused has told the user; the next values would
  // only be refused and told again.
  if (ApplyEdit(kBrightnessEdit, kBrightnessSlider, kBrightnessRange) &&
      ApplyEdit(kBlackPointEdit, kBlackPointSlider, kBlackPointTyped))
    ApplyEdit(kHighlightEdit, kHighlightSlider, kHighlightRange);
  // Runs even when an edit was refused, since sliders released earlier may have stored values that
  // the view does not show yet.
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
  // This code comes when the thumb is let go after a drag, so dragging does not write the side
  // file at each step. Other scroll messages go to the base class.
  if (message == WM_HSCROLL && LOWORD(wParam) == TB_THUMBPOSITION && lParam) {
    const HWND from = reinterpret_cast<HWND>(lParam);
    // The message names its sender by window handle, which picks the slider whose id and position
    // are stored.
    for (CSliderCtrl* slider : {&m_brightness, &m_blackPoint, &m_highlight})
      if (slider->GetSafeHwnd() == from) {
        OnSliderReleased(slider->GetDlgCtrlID(), slider->GetPos());
        return 0;
      }
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void RegisterRawImportOptions() {
  // Static, because the registered pointer is used long after this function has returned.
  static CRawImportOptions options;
  SetRawImportOptions(&options);
}
