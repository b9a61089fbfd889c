/*
 * Runs the news button's pane: it starts and stops a CRV_NewsFeedControl as the show setting and
 * the online services allow, and carries out what the user picks in the news center. Fetched news
 * comes from the fetch thread through the m_pending list and a posted message, and WindowProc
 * passes it to the control on the GUI thread. A timer repeats uncounted fetches, while RefreshNow,
 * RefreshCounted and the user's update ask for counted ones. m_savedMarks carries the read and
 * deleted marks from one control to the next and to the user's settings.
 */
#include "online/news/CTessoNewsFeedDlg.h"

#include <cstring>

#include "app/weblinks/WebLinks.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "online/news/NewsFeedMarksStore.h"
#include "platform/kernel/Errors.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/tooltip/CTessoToolTip.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

// The news feed's usage counters.
CCRMInt& Counter(const char* name) { return NamedUsageCounter(19, name); }

std::string NewsText(UINT id, const char* fallback) { return ProgramText(id, fallback).GetString(); }

}  // namespace

CTessoNewsFeedDlg::CTessoNewsFeedDlg(Environment environment, CWnd* mainWindow)
    : CRVTessoDialog(kTemplateId, mainWindow), m_env(std::move(environment)), m_mainWindow(mainWindow) {
  SetHelpName("NewsFeedControl");
}

CTessoNewsFeedDlg::~CTessoNewsFeedDlg() {
  // Needed when WM_DESTROY hasn't already done it; m_listening keeps the removal from happening
  // twice.
  if (m_listening && m_env.showCtrl) m_env.showCtrl->RemoveListener(this);
  m_control.reset();
  if (m_tooltip && m_tooltip->GetSafeHwnd()) m_tooltip->DestroyWindow();
}

void CTessoNewsFeedDlg::RegisterControls() {
  RegisterControl("IDC_NEWSFEED_LED", kNewsButtonId, &m_newsButton, this);
}

// A missing setting counts as shown.
bool CTessoNewsFeedDlg::ShowCtrl() const { return !m_env.showCtrl || m_env.showCtrl->GetValue(); }

BOOL CTessoNewsFeedDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // The pane stays hidden until StartNewsFeed has set up a control and shows it.
  ShowWindow(SW_HIDE);
  CRVIniFile user;
  // Read before StartNewsFeed, which hands m_savedMarks to the new control.
  if (m_env.openUserSettings && m_env.openUserSettings(user)) m_savedMarks = NewsFeedMarksStore::Read(user);
  if (m_env.showCtrl) {
    m_env.showCtrl->AddListener(this);
    m_listening = true;
  }
  ++Counter(ShowCtrl() ? "On" : "Off");
  StartNewsFeed();
  // A pane in the main window's caption row: the keyboard stays with the
  // main window, whose shortcuts would otherwise go to the News button.
  return FALSE;
}

bool CTessoNewsFeedDlg::StartNewsFeed() {
  if (!ShowCtrl() || (m_env.servicesOn && !m_env.servicesOn())) return false;
  // Both the services and the show setting lead here, so a second call leaves a running feed
  // alone.
  if (m_control) return true;
  tagsRVNewsFeedSettings settings;
  settings.productNumber = m_env.installSetting ? m_env.installSetting("Install", "productno") : std::string();
  if (settings.productNumber.empty() && m_env.productInfo) settings.productNumber = m_env.productInfo();
  settings.installDate = m_env.installSetting ? m_env.installSetting("Install", "installdate") : std::string();
  settings.newsUrl = m_env.installSetting ? m_env.installSetting("WEB", "NewsFeedURL") : std::string();
  settings.anchor = &m_newsButton;
  settings.mainWindow = m_mainWindow;
  settings.newsText = NewsText(64379, "News");
  settings.type3Text = NewsText(64370, "Offer");
  settings.type2Text = NewsText(64371, "Support");
  settings.type1Text = NewsText(64372, "Tips");
  settings.skinFolder = m_env.skinFolder;
  settings.centerIni = "Dialogs\\NewsFeedDropdownDlg.ini";
  settings.emptyHint = NewsText(64543,
                            "Click on \"Update news\" to receive the latest news or use the Help to gain more "
                            "information.");
  settings.linkText = NewsText(64132, "Proceed");
  settings.centerTemplateId = kCenterTemplateId;
  settings.linkCursorId = 678;
  const int ids[8] = {6383, 6179, 6180, 6177, 6380, 6381, 6182, 6382};
  std::copy(std::begin(ids), std::end(ids), settings.controlIds);
  settings.savedMarks = &m_savedMarks;
  settings.flags = tagsRVNewsFeedSettings::kBelowRightAligned | tagsRVNewsFeedSettings::kNewsTextWhenEmpty |
                   tagsRVNewsFeedSettings::kListing | 0x4;
  // The posting function holds the window handle and the list, not the dialog, as it runs on the
  // fetch thread.
  const HWND window = GetSafeHwnd();
  // The delivery waits in the dialog's own list, so that none is lost with
  // a message that never arrives; the message only wakes the GUI thread.
  auto post = [window, pending = m_pending](std::unique_ptr<NewsFeedDelivery> delivery) {
    {
      // The GUI thread may be emptying the list at this moment. The lock ends before the message
      // is posted.
      std::lock_guard guard(pending->lock);
      pending->deliveries.push_back(std::move(delivery));
    }
    ::PostMessage(window, kDeliveryMessage, 0, 0);
  };
  // With no makeFetch the fetcher is empty and Synchronize returns false, so the pane appears but
  // nothing is fetched.
  m_control = std::make_unique<CRV_NewsFeedControl>(
      m_env.makeFetch ? m_env.makeFetch() : CRV_NewsFeedCollectionSynchronizer::Fetch(), post, m_env.clock);
  m_control->SetListener(this);
  if (!m_control->Init(settings)) return false;
  m_control->Synchronize(false);
  SetTimer(kDelayTimer, kDelayMs);
  ShowWindow(SW_SHOW);
  return true;
}

void CTessoNewsFeedDlg::StopNewsFeed() {
  if (m_control) {
    // The marks of this run stay for the next start.
    m_savedMarks.clear();
    // SaveMarks appends, hence the clear before it; it has to run before the reset, because the
    // flags live in the control's items.
    m_control->SaveMarks(m_savedMarks);
    m_control->CloseDropDown();
    m_control.reset();
  }
  KillTimer(kDelayTimer);
  ShowWindow(SW_HIDE);
}

void CTessoNewsFeedDlg::OnServicesChanged() {
  if (!m_env.servicesOn || m_env.servicesOn())
    StartNewsFeed();
  else
    StopNewsFeed();
}

void CTessoNewsFeedDlg::RefreshCounted() {
  // Has no effect before the first timer tick, and gets past this line at most once.
  if (!GetSafeHwnd() || !m_delayOver || m_countedOnce) return;
  m_countedOnce = true;
  if (m_control) m_control->Synchronize(true);
}

bool CTessoNewsFeedDlg::RefreshNow() {
  if (!GetSafeHwnd() || !m_control) return false;
  m_control->Synchronize(true);
  // True says that a control was there; a fetch already running makes Synchronize refuse, and that
  // isn't reported.
  return true;
}

void CTessoNewsFeedDlg::OnSettingChanged(CTessoDRBase&) {
  if (ShowCtrl())
    StartNewsFeed();
  else
    StopNewsFeed();
}

void CTessoNewsFeedDlg::SaveMarks() {
  // Without a control, the marks already in m_savedMarks are written as they are.
  if (m_control) {
    m_savedMarks.clear();
    m_control->SaveMarks(m_savedMarks);
  }
  CRVIniFile user;
  if (!m_env.openUserSettings || !m_env.openUserSettings(user)) return;
  NewsFeedMarksStore::Write(user, m_savedMarks);
  user.Flush();
}

bool CTessoNewsFeedDlg::OnItemAction(void*, tagsRVNewsFeedAction* action) {
  if (!action || !m_mainWindow || !m_mainWindow->GetSafeHwnd()) return true;
  if (action->type == 1) ++Counter("Workshop_Action");
  if (action->type == 2) ++Counter("Update_Action");
  if (action->type == 3) ++Counter("Sale_Action");
  switch (action->kind) {
    case tagsRVNewsFeedAction::kOpenAddress: {
      // A service's link opens only as a web address, never as a file or a
      // program.
      if (!IsOpenableWebAddress(action->text)) {
        OutputDebugString("news feed: an item's link is not an http or https address; not opened\n");
        break;
      }
      // The buffer passes to the receiver with the message and is freed here just when posting
      // fails. The zero fill and the - 1 keep the text terminated, as strncpy adds no zero when it
      // cuts.
      auto* buffer = new char[kAddressBuffer]();
      std::strncpy(buffer, action->text.c_str(), kAddressBuffer - 1);
      if (!::PostMessage(m_mainWindow->GetSafeHwnd(), kOpenAddressMessage, 0, reinterpret_cast<LPARAM>(buffer)))
        delete[] buffer;
      break;
    }
    case tagsRVNewsFeedAction::kRunCommand:
      RunCommand(action->text);
      break;
    case tagsRVNewsFeedAction::kHelp:
      ++Counter("Help");
      if (m_env.help) m_env.help(kHelpTopic);
      break;
    case tagsRVNewsFeedAction::kUpdate:
      // The control has already noted that the user asked, so the delivery ends in a message box.
      if (m_control) m_control->Synchronize(true);
      break;
    case tagsRVNewsFeedAction::kDelete:
      // Each deletion is agreed to without a question.
      action->confirm = 1;
      break;
    default:
      break;
  }
  // Reading and deleting are kept at once, after the control has set the
  // item's flags.
  ::PostMessage(GetSafeHwnd(), kSaveMarksMessage, 0, 0);
  return true;
}

void CTessoNewsFeedDlg::RunCommand(const std::string& command) {
  const HWND main = m_mainWindow->GetSafeHwnd();
  // The text is compared with four fixed names and picks a message to post; other text does
  // nothing. OnItemAction has checked m_mainWindow before the call.
  if (command == "CMD_AUTOUPDATE") {
    ::PostMessage(main, WM_COMMAND, kUpdateCommand, 0);
  } else if (command == "CMD_OPEN_TORVAN") {
    ::PostMessage(main, WM_COMMAND, kOverviewCommand, 0);
  } else if (command == "CMD_OPEN_LIVRA") {
    ::PostMessage(main, kSlideshowMessage, 0, 0);
  } else if (command == "CMD_PLAY_MAINTUTORIAL") {
    ::PostMessage(main, WM_COMMAND, kTutorialCommand, 0);
  }
}

bool CTessoNewsFeedDlg::OnCollectionUpdated(void*, unsigned bits) {
  // A message box appears just for an update the user asked for: bits of 7 announce new messages,
  // 5 says there are none, and 3 ends here silently.
  if (!(bits & kAskedByUser) || !m_control) return true;
  if ((bits & kCounted) && (bits & kNewItems)) {
    Counter("Sale_Received") += m_control->GetReceivedCount(3);
    Counter("Update_Received") += m_control->GetReceivedCount(2);
    Counter("Workshop_Received") += m_control->GetReceivedCount(1);
    PostInfoMessageBox(
        NewsText(64409, "Your News Center has been updated. Please click on \"News\" to read your messages.").c_str(), 0,
        MB_OK | MB_ICONINFORMATION, this, nullptr);
  } else {
    PostInfoMessageBox(NewsText(64410, "No new messages. Please check back again later.").c_str(), 0,
                       MB_OK | MB_ICONINFORMATION, this, nullptr);
  }
  return true;
}

void CTessoNewsFeedDlg::OnDelayTick() {
  if (!m_control) {
    KillTimer(kDelayTimer);
    return;
  }
  // The first tick ends the start's quiet time; every tick fetches the news
  // again (uncounted), so that the feed stays fresh while the program runs.
  if (!m_delayOver) {
    m_control->SetShowTeaser(true);
    m_control->UpdateButton();
    m_delayOver = true;
  }
  // Refused while an earlier fetch still runs; the next tick tries again.
  m_control->Synchronize(false);
}

std::string CTessoNewsFeedDlg::TooltipText() {
  // The empty text makes ShowControlTooltip fall back on the base class.
  if (!m_control) return {};
  std::string title;
  if (m_control->HasNewsRows() && m_control->GetSelectedTitle(title)) return title;
  return NewsText(64401, "No new messages.");
}

BOOL CTessoNewsFeedDlg::ShowControlTooltip(UINT id, NMHDR* notification, LRESULT* result) {
  const std::string text = TooltipText();
  // idFrom is compared as a window handle, the form it has for tools registered by window.
  const bool newsButton = notification && m_newsButton.GetSafeHwnd() &&
                          reinterpret_cast<HWND>(notification->idFrom) == m_newsButton.GetSafeHwnd();
  if (!newsButton || text.empty()) return CRVTessoDialog::ShowControlTooltip(id, notification, result);
  if (!m_tooltip) {
    m_tooltip = std::make_unique<CTessoToolTip>();
    m_tooltip->Create(this);
  }
  m_tooltip->ShowText(text.c_str());
  return FALSE;
}

// Saving is posted rather than done here, so the control finishes handling the read item first.
void CTessoNewsFeedDlg::OnMarksChanged(void*) { ::PostMessage(GetSafeHwnd(), kSaveMarksMessage, 0, 0); }

LRESULT CTessoNewsFeedDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeliveryMessage) {
    std::vector<std::unique_ptr<NewsFeedDelivery>> ready;
    {
      std::lock_guard guard(m_pending->lock);
      // Taking the whole list lets one message serve several deliveries, and a later message may
      // find it empty. The swap also frees the lock before Deliver, which joins the fetch thread;
      // joining while holding a lock that thread wants would block both.
      ready.swap(m_pending->deliveries);
    }
    for (const auto& delivery : ready)
      if (m_control) m_control->Deliver(*delivery);
    return 0;
  }
  if (message == kSaveMarksMessage) {
    SaveMarks();
    return 0;
  }
  if (message == WM_TIMER && wParam == kDelayTimer) {
    OnDelayTick();
    return 0;
  }
  if (message == WM_DESTROY) {
    if (m_listening && m_env.showCtrl) m_env.showCtrl->RemoveListener(this);
    m_listening = false;
    // The marks are collected while the control still holds the items, so this comes before the
    // reset. The reset also ends the fetch thread while the window it posts to still exists.
    SaveMarks();
    KillTimer(kDelayTimer);
    if (m_control) m_control->CloseDropDown();
    m_control.reset();
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
