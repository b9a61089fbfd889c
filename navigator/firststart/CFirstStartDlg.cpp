#include "navigator/firststart/CFirstStartDlg.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/CMenu.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CFirstStartDlg::CFirstStartDlg(FirstStartContent content, std::string title, std::string programFolder, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_content(std::move(content)),
      m_title(std::move(title)),
      m_programFolder(std::move(programFolder)) {
  SetHelpName("FirstStart");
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
  return TRUE;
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

void CFirstStartDlg::ShowTutorialList() {
  CWnd* button = GetDlgItem(kVideoButton);
  CMenu list;
  if (!button || m_content.tutorials.empty() || !list.CreatePopupMenu()) return;
  for (const TutorialItem& item : m_content.tutorials) list.AppendMenu(MF_STRING, item.commandId, item.text.c_str());
  RECT place{};
  button->GetWindowRect(&place);
  const UINT chosen = static_cast<UINT>(
      list.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, place.left, place.bottom, this));
  if (chosen) ChooseTutorial(chosen);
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
