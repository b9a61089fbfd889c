// The help wizard of the main window and the actions of its topics.
#include <cstdio>
#include <ctime>
#include <string>

#include "app/core/CKestruneApp.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/messages/LinkTargets.h"
#include "mainwnd/window/CHelpWizardCtrl.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IBurnCommands.h"
#include "mainwnd/window/IFileSearchDialog.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "platform/user/Centring.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// What a topic code of the help file does. A command runs on the
// explorer's selection after the selection test (hint kind `hint`; -1 runs
// it without the test); codes whose command this program lacks reach no
// handler and do nothing.
enum class Action {
  Command,
  // The value goes as WPARAM of kOpenPhotoTabMessage. Sent, so the tab message is handled before
  // the topic is counted; PostPhotoTab queues the same message instead.
  SendPhotoTab,
  PostPhotoTab,
  Tutorial,
  HelpTopic,
  DatabaseSearch,
  BurnAlbum,
  BurnJpegDisc,
  PrintPictures,
  Unknown
};
// One topic code or an inclusive range of them. What `value` holds depends on the action: a
// command id, a tab, a help topic or a search id; actions that need none leave it 0. `hint` is an
// index into kSelectionHints, or -1.
struct AssistantEntry {
  int first;
  int last;
  Action action;
  UINT value;
  int hint;
};
// The search takes the first entry that matches, so ranges must stay disjoint. Codes 2000 to 2999
// are handled before the table is consulted and would have no effect here.
constexpr AssistantEntry kAssistantTable[] = {
    {100, 100, Action::Tutorial, 0, -1},
    {101, 101, Action::Command, 35008, -1},  // scan
    {102, 102, Action::Tutorial, 0, -1},
    {201, 201, Action::Tutorial, 0, -1},
    {202, 202, Action::HelpTopic, 68494, -1},
    {203, 203, Action::Tutorial, 0, -1},
    {204, 204, Action::DatabaseSearch, 24138, -1},
    {205, 205, Action::Command, 35214, 1},  // similar photos
    {206, 206, Action::Command, 32889, 1},  // properties
    {207, 207, Action::Command, 32624, 1},  // faces
    {301, 301, Action::Tutorial, 0, -1},
    {302, 302, Action::SendPhotoTab, 32, 0},
    {303, 303, Action::Command, 35022, 1},  // rename
    {304, 304, Action::PostPhotoTab, 33, 0},
    {305, 305, Action::Command, 32621, 0},  // cut video
    {306, 306, Action::Tutorial, 0, -1},
    {401, 401, Action::Command, 35138, -1},  // backup settings
    {402, 402, Action::Tutorial, 0, -1},
    {403, 403, Action::BurnAlbum, 35284, -1},
    {404, 404, Action::Command, 35151, 2},  // password archive
    {501, 501, Action::Command, 34085, 1},  // slideshow
    {502, 502, Action::Command, 35023, 1},  // export selected
    {503, 503, Action::Command, 32905, 1},  // e-mail
    {504, 504, Action::Command, 34285, 1},  // print selected
    {505, 505, Action::Command, 35060, 1},  // online album
    {506, 506, Action::Command, 35062, 1},  // print order
    {507, 507, Action::Tutorial, 0, -1},
    {508, 508, Action::BurnJpegDisc, 0, 1},  // JPEG disc for DVD players
    {509, 509, Action::Unknown, 0, -1},
    {510, 510, Action::Command, 32619, -1},  // "Online"
    {511, 511, Action::PrintPictures, 0, 1},
    {620, 624, Action::Command, 32039, -1},  // help links 32659-32663: code + value
    {800, 803, Action::Unknown, 0, -1},
};
constexpr int kFirstHelpContextCode = 2000, kLastHelpContextCode = 2999;
// Added to codes from 2000 to 2999 to form the help topic: code 2000 opens topic 67536. HelpTopic
// entries hold the finished number and get no base added.
constexpr UINT kHelpContextBase = 65536;
constexpr UINT kOpenPhotoTabMessage = 1263;
constexpr UINT kHelpWizardCategory = 11;

// Both ends of a range count, so 620 and 624 find the same entry. Null means the code is not
// listed, and the caller then neither acts nor counts.
const AssistantEntry* FindAssistantEntry(int code) {
  for (const AssistantEntry& entry : kAssistantTable)
    if (code >= entry.first && code <= entry.last) return &entry;
  return nullptr;
}

struct SelectionHint {
  UINT id;
  const char* text;
};
// The position is the hint kind used by the table and by BurnAlbum (3), so inserting or reordering
// rows would show the wrong text. New hints belong at the end.
constexpr SelectionHint kSelectionHints[] = {
    {17107, "Please select a photo for this task."},
    {17100, "You need to select photos in Explorer first."},
    {17102, "To perform this task you must first select files or folders in the explorer."},
    {17104,
     "You first need a photo album to perform this task.\nDrag files into the empty current photo album or load "
     "a finished photo album."},
};
constexpr char kRepeatHint[] = "Afterwards you can repeatedly execute the assistant.";

// The counter's name is the topic's title with blanks turned into "_".
std::string CounterName(const char* title) {
  // A null title becomes an empty name; "Cut video" becomes "Cut_video".
  std::string name = title ? title : "";
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

}  // namespace

// The wizard is created on the first call and kept in m_helpWizard; later calls fit, centre and
// raise the same window.
void CKestruneDlg::ShowHelpWizard() {
  if (!m_helpWizard) {
    auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
    const CString path = app ? app->GetHelpWizardIniPath().GetFullPath() : CString();
    auto wizard = std::make_unique<CHelpWizardCtrl>(path.GetString());
    // Only a window that was really created is stored. After a failure the local pointer frees the
    // object and m_helpWizard stays null, so the next call tries again.
    if (!wizard->Create(CHelpWizardCtrl::kTemplateId, this)) return;
    m_helpWizard = std::move(wizard);
  }
  m_helpWizard->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Fitted first, then centred on the main window at that size and kept on
  // the work area, as the program's dialogs open.
  m_helpWizard->FitHeight(-1, -1);
  const POINT at = lumira::user::CentredOn(GetSafeHwnd(), m_helpWizard->GetSafeHwnd());
  m_helpWizard->FitHeight(at.x, at.y);
  m_helpWizard->ShowWindow(SW_SHOW);
  m_helpWizard->SetActiveWindow();
  m_helpWizard->SetFocus();
}

void CKestruneDlg::ShowSelectionHint(int kind, bool withRepeatHint) {
  // Kinds outside the table, such as -1 or 4, show nothing.
  if (kind < 0 || kind >= static_cast<int>(std::size(kSelectionHints))) return;
  CString text = ProgramText(kSelectionHints[kind].id, kSelectionHints[kind].text);
  if (withRepeatHint) text += CString("\n\n") + kRepeatHint;
  InfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
}

// Besides testing, this makes the explorer list the active one, so the command that follows works
// on the selection that was checked. False means the hint has already been shown and the caller
// should just stop.
bool CKestruneDlg::TestExplorerSelection(int hintKind) {
  int listId = GetExplorerListId();
  // An id of 0 stands for no explorer list and falls back to kFirstListId.
  if (!listId) listId = kFirstListId;
  ActivateList(listId, 0, false);
  if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(listId);
  CFileInfoArray selection;
  if (auto* list = dynamic_cast<CFilesListbox*>(GetListbox(listId)))
    list->CollectSelectedFileInfos(selection, FALSE, FALSE, TRUE, FALSE);
  // A list that is missing or is no files list leaves the array empty and so ends in the hint as
  // well.
  if (selection.GetCount() > 0) return true;
  ShowSelectionHint(hintKind, true);
  return false;
}

// The link number is the command's distance from kHelpLinkBase. False covers an unknown number, an
// empty link and a target that did not open.
bool CKestruneDlg::OpenHelpLink(UINT command) {
  char link[2084] = "";
  const int number = static_cast<int>(command) - static_cast<int>(kHelpLinkBase);
  bool found = false;
  // An existing wizard answers from its own data; otherwise the ini file is looked up directly, so
  // help links work before the wizard was ever opened.
  if (m_helpWizard) {
    found = m_helpWizard->LookUpLink(number, link, sizeof link);
  } else if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) {
    found = LookUpHelpLink(number, link, sizeof link, app->GetHelpWizardIniPath().GetFullPath().GetString());
  }
  if (!found || !link[0]) return false;
  // A link is a web page or a file of the program's folder, never more.
  if (linktargets::IsWebAddress(link)) return OpenWebAddress(link);
  return OpenProgramFile(link);
}

// Unlike OpenHelpLink this has no fallback to the ini file: without a wizard it returns false. The
// index is the topic code itself, for example 102.
bool CKestruneDlg::OpenTutorial(int index) {
  char name[256] = "";
  if (!m_helpWizard || !m_helpWizard->LookUpVideo(index, name, sizeof name) || !name[0]) return false;
  // A tutorial is a file of the program's "Tutorials" folder or a web page.
  if (linktargets::IsWebAddress(name)) return OpenWebAddress(name);
  return OpenProgramFile((std::string("Tutorials\\") + name).c_str());
}

// Help topic codes are tried first, then the table. A topic is counted at the end, after its
// action; an unlisted code or a failed selection test returns before that.
void CKestruneDlg::OnAssistantAction(int code, const char* title) {
  HideHelpTooltip();
  if (code >= kFirstHelpContextCode && code <= kLastHelpContextCode) {
    if (IDialogApplication* application = GetDialogApplication())
      application->ShowHelp(nullptr, static_cast<UINT>(code) + kHelpContextBase);
  } else if (const AssistantEntry* entry = FindAssistantEntry(code)) {
    if (entry->hint >= 0 && !TestExplorerSelection(entry->hint)) return;
    switch (entry->action) {
      case Action::Command: {
        // A single code uses its value as the command. In a range the code is added, so 622 gives
        // 32039 + 622 = 32661.
        const UINT command = entry->first == entry->last ? entry->value : entry->value + static_cast<UINT>(code);
        SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        break;
      }
      case Action::SendPhotoTab:
        SendMessage(kOpenPhotoTabMessage, entry->value, 0);
        break;
      case Action::PostPhotoTab:
        PostMessage(kOpenPhotoTabMessage, entry->value, 0);
        break;
      case Action::Tutorial:
        // A failure is only written to the debugger output; the topic is counted all the same.
        if (!OpenTutorial(code)) OutputDebugString("main window: the help wizard names no tutorial for the topic\n");
        break;
      case Action::HelpTopic:
        if (IDialogApplication* application = GetDialogApplication()) application->ShowHelp(nullptr, entry->value);
        break;
      case Action::DatabaseSearch:
        RunFileSearch(static_cast<int>(entry->value), nullptr);
        break;
      // The table gives this topic no explorer test because it needs a filled album instead. A
      // missing controller, a missing album and an empty one all lead to hint 3.
      case Action::BurnAlbum: {
        CTessoMain* controller = CTessoMain::GetInstance();
        ActivateList(CTessoMain::kAlbumList, 0, false);
        auto* album = controller ? controller->GetSetupPlaylist(CTessoMain::kAlbumList) : nullptr;
        if (album && album->GetEntryTotal() > 0)
          SendMessage(WM_COMMAND, MAKEWPARAM(entry->value, 0), 0);
        else
          ShowSelectionHint(3, true);
        break;
      }
      case Action::BurnJpegDisc: {
        CFileInfoArray selection;
        // The table's hint 1 has already made the explorer list active, so the active selection is
        // the one just tested.
        CollectActiveSelection(selection);
        IBurnCommands* burn = GetBurnCommands();
        // The break leaves only the switch, so the topic is still counted when nothing is burned.
        if (!burn || selection.GetCount() == 0) break;
        SYSTEMTIME today{};
        // GetSystemTime gives UTC, so around midnight the disc title can carry a different day
        // than the local clock. Month 3 and day 5 appear as "3-5", without leading zeros.
        GetSystemTime(&today);
        CString discTitle;
        discTitle.Format("%d-%d-%d", today.wYear, today.wMonth, today.wDay);
        burn->BurnSelectionAs(selection, kBurnKindTvJpeg, discTitle);
        break;
      }
      case Action::PrintPictures:
        PrintSelectedPictures();
        break;
      case Action::Unknown:
        InfoMessageBox("???", 0, MB_OK, IDOK, this, nullptr);
        break;
    }
  } else {
    return;
  }
  CountTopicUse(title);
}

// The counter is a temporary built from category and name, and the increment acts through it. A
// null or empty title counts nothing.
void CKestruneDlg::CountTopicUse(const char* entry) {
  if (entry && *entry) ++NamedUsageCounter(kHelpWizardCategory, CounterName(entry).c_str());
}
