#include "navigator/firststart/CFirstStartDlg.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/dropdown/CRV_DropDownContainer.h"
#include "skin/controls/dropdown/CRV_DropDownDialog.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

// How the panel drops down: on a press, fading in over 200 ms, below the
// button's left edge, touching it.
constexpr unsigned int kDropDownFlags = RVDDC_OPENONPRESS | RVDDC_FADEIN;
constexpr int kDropDownPlacement = 8;
constexpr int kDropDownDistance = 0;
constexpr int kDropDownFadeTime = 200;

}  // namespace

CFirstStartDlg::CFirstStartDlg(FirstStartContent content, std::string title, std::string programFolder, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_content(std::move(content)),
      m_title(std::move(title)),
      m_programFolder(std::move(programFolder)) {
  SetHelpName("FirstStart");
}

// The panel hosts a dialog of this one: it goes before the window does.
CFirstStartDlg::~CFirstStartDlg() { m_dropDown.reset(); }

void CFirstStartDlg::RegisterControls() {
  RegisterControl("IDC_STC_INTRO", kIntroText, nullptr, nullptr);
  RegisterControl("IDC_STC_QUESTION1", kVideoQuestion, nullptr, nullptr);
  RegisterControl("IDC_BTN_OPEN_VIDEO", kVideoButton, nullptr, nullptr);
  RegisterControl("IDC_STC_OPTI", kDemoTitle, nullptr, nullptr);
  RegisterControl("IDC_STC_QUESTION2", kDemoQuestion, nullptr, nullptr);
  RegisterControl("IDC_BTN_OPEN_DEMO_PROJECT", kDemoButton, nullptr, nullptr);
  RegisterControl("IDC_CHK_DONT_SHOW_AGAIN", kDontShowAgain, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
}

BOOL CFirstStartDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!m_title.empty()) SetWindowText(m_title.c_str());
  // Only what can be played is offered: a video or demo that is not
  // there would open nothing.
  std::erase_if(m_content.tutorials, [this](const TutorialItem& item) {
    std::string file = item.file;
    return !LocateProgramFile(file, m_programFolder);
  });
  std::string demo = m_content.demoFile;
  const bool demoThere = LocateProgramFile(demo, m_programFolder);
  for (int id : {kDemoButton, kDemoQuestion})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(m_demoOffered && demoThere ? SW_SHOW : SW_HIDE);
  // Without a demo file its heading would stand over nothing.
  if (CWnd* heading = GetDlgItem(kDemoTitle); heading && !demoThere) heading->ShowWindow(SW_HIDE);
  // Without videos the button has nothing to offer.
  if (CWnd* video = GetDlgItem(kVideoButton)) video->EnableWindow(m_content.tutorials.empty() ? FALSE : TRUE);
  CreateDropDown();
  // The skinned buttons keep every key they get: the keyboard starts on
  // "Continue...", from which Escape and Enter close the dialog.
  if (CWnd* next = GetDlgItem(IDCANCEL)) {
    next->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CFirstStartDlg::CreateDropDown() {
  auto* button = dynamic_cast<CRV_UniButton*>(GetDlgItem(kVideoButton));
  if (!button) return;
  m_dropDown = std::make_unique<CRV_DropDownContainer>();
  DropDownSetup setup;
  setup.parent = this;
  setup.listener = static_cast<CRV_DropDownContainerListener*>(this);
  setup.button = static_cast<CRV_UniButtonListenerAccu*>(button);
  setup.flags = kDropDownFlags;
  setup.placement = kDropDownPlacement;
  setup.distance = kDropDownDistance;
  setup.fadeTime = kDropDownFadeTime;
  setup.templateId = kDropDownTemplateId;
  setup.skinFolder = GetSkinFilePath(GetSkinSubfolder()).GetString();
  setup.iniFile = kDropDownIni;
  m_dropDown->Setup(setup);
  FitDropDownToVideos();
}

// The panel ends below its last shown place, with the margin the skin
// leaves above its first: the hidden places would leave a gap.
void CFirstStartDlg::FitDropDownToVideos() {
  CRV_BeautyDialog* panel = m_dropDown ? m_dropDown->GetDialog() : nullptr;
  if (!panel || !panel->GetSafeHwnd() || !m_dropDown->GetPopup()) return;
  int top = -1, bottom = -1;
  for (HWND child = ::GetWindow(panel->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // The panel itself is hidden until it drops down: ask the places' own
    // style.
    if (!(::GetWindowLong(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT place;
    ::GetWindowRect(child, &place);
    panel->ScreenToClient(&place);
    if (top < 0 || place.top < top) top = place.top;
    if (place.bottom > bottom) bottom = place.bottom;
  }
  if (bottom < 0) return;
  RECT whole;
  panel->GetWindowRect(&whole);
  panel->SetVisibleWindowPos(0, 0, whole.right - whole.left, bottom + top,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_dropDown->GetPopup()->FitToDialog();
}

bool CFirstStartDlg::OnDropDownCommand(const CRV_Sender&, int commandId) {
  if (m_dropDown) m_dropDown->Show(false);
  ChooseTutorial(static_cast<UINT>(commandId));
  return true;
}

void CFirstStartDlg::OnDropDownDialogLoaded(const CRV_Sender& sender, CRV_BeautyDialog*) {
  auto* container = static_cast<CRV_DropDownContainer*>(sender.GetSender());
  if (!container || container != m_dropDown.get()) return;
  for (size_t i = 0; i < m_content.tutorials.size(); ++i)
    container->RegisterCommand(TutorialButtonName(i).c_str(), static_cast<int>(m_content.tutorials[i].commandId),
                               BN_CLICKED);
}

void CFirstStartDlg::OnDropDownControl(const CRV_Sender&, CRV_BeautyDialog* dialog, int controlId) {
  if (!dialog) return;
  auto* button = dynamic_cast<CRV_UniButton*>(dialog->GetDlgItem(controlId));
  if (!button) return;
  for (const TutorialItem& item : m_content.tutorials)
    if (item.commandId == static_cast<UINT>(controlId)) {
      button->SetWindowText(item.text.c_str());
      return;
    }
  // The skin lays out more places than there are videos: a place without
  // one would play nothing.
  button->ShowWindow(SW_HIDE);
}

BOOL CFirstStartDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case kVideoButton:
      ShowTutorialList();
      return TRUE;
    case kDemoButton:
      ChooseDemo();
      return TRUE;
    case kDontShowAgain:
      m_dontShowAgain = IsDlgButtonChecked(kDontShowAgain) == BST_CHECKED;
      return TRUE;
    default:
      break;
  }
  if (id >= kFirstTutorialCommand && id < kFirstTutorialCommand + kMaxTutorials) {
    ChooseTutorial(id);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

// A press drops the panel down already; this is the way of the keyboard.
void CFirstStartDlg::ShowTutorialList() {
  if (!m_dropDown || m_content.tutorials.empty()) return;
  if (CWnd* popup = m_dropDown->GetPopup(); popup && popup->GetSafeHwnd() && !popup->IsWindowVisible())
    m_dropDown->Show(true);
}

void CFirstStartDlg::ChooseTutorial(UINT commandId) {
  for (const TutorialItem& item : m_content.tutorials)
    if (item.commandId == commandId) {
      EndWithChoice(item.file);
      return;
    }
}

void CFirstStartDlg::ChooseDemo() { EndWithChoice(m_content.demoFile); }

void CFirstStartDlg::EndWithChoice(std::string file) {
  // A file that is not found stays as it was named: the caller finds it
  // missing and opens nothing.
  LocateProgramFile(file, m_programFolder);
  m_chosen = std::move(file);
  EndDialog(m_chosen.empty() ? IDCANCEL : IDOK);
}
