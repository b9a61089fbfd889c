#include "faces/dialogs/CFaceSelectDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

struct StepText {
  UINT id;
  const char* text;
};
constexpr StepText kStepTexts[] = {
    {64263,
     "This face has not yet been assigned to anyone. To set up a new person for your Mirvo the eyes and the mouth "
     "of the person have to be selected. To do so, please click on the middle of the left eye first. A dot will "
     "then appear at this point."},
    {64264, "Now select the middle of the right eye."},
    {64265, "Select the middle of the mouth."},
    {64266,
     "You have selected all the most important points on the face. Confirm this with \"OK\" to add a new face. "
     "Now click on the button \"\"New person\"\" to give the face a name."},
};

}  // namespace

CFaceSelectDlg::CFaceSelectDlg(const CFaceStatic& source, const RECT& rect, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_source(source),
      m_rect(rect),
      m_facePicture(true) {
  SetHelpName("Mirvo_SelectManual");
}

BOOL CFaceSelectDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  m_facePicture.SubclassDlgItem(kFacePicture, this);
  m_facePicture.SetBackgroundColour(::GetSysColor(COLOR_BTNFACE));
  m_facePicture.ShowZoom(m_source, m_rect);
  for (int id : {5830, 5832, static_cast<int>(kLeftEye), static_cast<int>(kRightEye), static_cast<int>(kMouth)})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  UpdateStep();
  return TRUE;
}

CFaceSelectDlg::Step CFaceSelectDlg::GetStep() const {
  if (m_mouthSet) return kAllSet;
  if (m_rightEyeSet) return kBothEyesSet;
  if (m_leftEyeSet) return kLeftEyeSet;
  return kNoPoint;
}

bool CFaceSelectDlg::AcceptPoint(const TFaceOrganPoint& point) {
  if (point.pictureX == 0 || point.pictureY == 0) return false;
  switch (GetStep()) {
    case kAllSet:
      return false;
    case kNoPoint:
      m_leftEye = point;
      m_leftEyeSet = true;
      break;
    case kLeftEyeSet:
      if (point.pictureX < m_leftEye.pictureX) {
        m_rightEye = m_leftEye;
        m_leftEye = point;
      } else {
        m_rightEye = point;
      }
      m_rightEyeSet = true;
      break;
    case kBothEyesSet:
      m_mouth = point;
      m_mouthSet = true;
      break;
  }
  m_facePicture.AddOrganPoint(point);
  return true;
}

void CFaceSelectDlg::Back() {
  TFaceOrganPoint* last = m_mouthSet ? &m_mouth : m_rightEyeSet ? &m_rightEye : m_leftEyeSet ? &m_leftEye : nullptr;
  if (last) {
    bool& set = last == &m_mouth ? m_mouthSet : last == &m_rightEye ? m_rightEyeSet : m_leftEyeSet;
    set = false;
    m_facePicture.RemoveOrganPoint(last->pictureX, last->pictureY);
  }
  UpdateStep();
}

void CFaceSelectDlg::UpdateStep() {
  const Step step = GetStep();
  if (!m_hWnd) return;
  SetDlgItemText(kInstruction, ProgramText(kStepTexts[step].id, kStepTexts[step].text));
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(step == kAllSet);
  if (CWnd* back = GetDlgItem(kBack)) back->EnableWindow(step != kNoPoint);
  if (step == kAllSet)
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

void CFaceSelectDlg::GetPoints(POINT& leftEye, POINT& rightEye, POINT& mouth) const {
  leftEye = POINT{m_leftEye.pictureX, m_leftEye.pictureY};
  rightEye = POINT{m_rightEye.pictureX, m_rightEye.pictureY};
  mouth = POINT{m_mouth.pictureX, m_mouth.pictureY};
}

BOOL CFaceSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kBack) {
    Back();
    return TRUE;
  }
  if (id == kLeftEye || id == kRightEye || id == kMouth) {
    if (IsDlgButtonChecked(id) == BST_CHECKED) return TRUE;
    if (CWnd* box = GetDlgItem(id)) box->EnableWindow(FALSE);
    TFaceOrganPoint& point = id == kLeftEye ? m_leftEye : id == kRightEye ? m_rightEye : m_mouth;
    bool& set = id == kLeftEye ? m_leftEyeSet : id == kRightEye ? m_rightEyeSet : m_mouthSet;
    if (set) m_facePicture.RemoveOrganPoint(point.pictureX, point.pictureY);
    set = false;
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CFaceSelectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CFaceStatic::kZoomClickMessage) {
    TFaceOrganPoint point;
    point.clientX = static_cast<int>(wParam & 0xFFFF);
    point.clientY = static_cast<int>((wParam >> 16) & 0xFFFF);
    point.pictureX = static_cast<int>(lParam & 0xFFFF);
    point.pictureY = static_cast<int>((lParam >> 16) & 0xFFFF);
    AcceptPoint(point);
    UpdateStep();
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
