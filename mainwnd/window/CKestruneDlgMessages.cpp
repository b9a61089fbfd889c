// The main window's private messages, from worker threads and other
// subsystems, and the registered messages of cooperating programs.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cmdline/CStartCommandLine.h"
#include "app/core/CKestruneApp.h"
#include "app/shortcuts/IVazazORShortcutManager.h"
#include "mainwnd/window/BringWindowToFront.h"
#include "mainwnd/window/HelpWizardFile.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "mainwnd/window/ICameraImportDialog.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "files/ops/IFileOperationPeers.h"
#include "foundation/paths/RvPath.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/messages/LinkTargets.h"
#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "video/monitor/IVideoMonitorWindow.h"

#include <cstring>
#include "mainwnd/window/MainWindowCounters.h"
#include "mainwnd/window/CNavigatorSelection.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/MediascanProgress.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellExecute.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/Atoms.h"
#include "platform/user/SendingThread.h"
#include "platform/user/User.h"
#include "rvdba/mapping/RVDBInvalidateDrive.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/CThreadedProgressDlg.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

void MessagesLog(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

constexpr LRESULT kFail = static_cast<LRESULT>(0x80004005L);
constexpr size_t kAtomTextSize = 256;

// 0-25 for a drive letter, 100 for a network path, -1 for none.
int DriveNumberOf(const char* path) {
  if (!path || !*path) return -1;
  if (path[0] == '\\' && path[1] == '\\') return 100;
  if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    return std::toupper(static_cast<unsigned char>(path[0])) - 'A';
  return -1;
}

std::string ReadAtom(ATOM atom, bool global) {
  char text[kAtomTextSize] = {};
  const UINT length = global ? GlobalGetAtomName(atom, text, sizeof text) : GetAtomName(atom, text, sizeof text);
  return length ? std::string(text, length) : std::string();
}

bool IsMediaClass(const std::string& path, UINT mediaClass) {
  return GetMediaClassOfType(GetFileTypeOfExtension(path.c_str())) == mediaClass;
}

}  // namespace

LRESULT CKestruneDlg::OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  using namespace mainmsg;
  handled = true;
  switch (message) {
    case kUnused4D2:
    case kDriveListNotify:
    case kUnused51D:
    case kUnused574:
    case kEmptyNotify:
      return 0;
    case kMidiNoteOn:
    case kMidiNoteOff:
      // A video slot's note: the low word names the song, the high word
      // the slot.
      if (CTessoMain::HasInstance())
        CTessoMain::GetInstance()->PassVideoNote(LOWORD(static_cast<DWORD>(wParam)),
                                                 HIWORD(static_cast<DWORD>(wParam)), static_cast<DWORD>(lParam),
                                                 message == kMidiNoteOn ? TRUE : FALSE);
      return 0;
    case kPictureTextOptions:
      if (IVazazORShortcutManager* hub = IVazazORShortcutManager::s_current) hub->OnPictureTextOptions();
      return 0;
    case kSetFullscreen:
      return SetFullscreen(static_cast<int>(wParam), static_cast<int>(lParam));
    case kFullscreenAgain:
      // A video that started elsewhere took the picture; full screen comes
      // back when the user had asked for it.
      if (lParam == 0 && m_fullscreenRequest) SetFullscreen(1, 0);
      return 0;
    case kFullscreenClosed:
      // Only the video output window sends it, and nothing opens that one.
      return 0;
    case kShowVideoMonitorFlag:
      ShowVideoMonitorFlag(wParam != 0);
      return 0;
    case kShowVideoEntry:
      RevealPictureOutput();
      return 0;
    case kPlayerEntryStarted:
      if (lParam) ShowStartedEntry(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
      DeleteMessageText(lParam);
      return 0;
    case kImageRelay1:
    case kImageRelay2:
      // A picture starts or ends loading: the visible monitor shows it.
      if (IVideoMonitorWindow* monitor = GetVideoMonitorWindow())
        if (const HWND window = monitor->GetSafeHwnd(); window && ::IsWindowVisible(window))
          ::PostMessage(window, message, wParam, lParam);
      return 0;
    case kRefreshListeners:
      NotifyVideoRefresh(static_cast<int>(wParam));
      return 1;
    case kScanNewFiles:
      // The database announced files that came in from outside.
      ShowMediascanProgress(new CMSM_NewFiles());
      return 0;
    case kListDropExternal:
    case kListDrop: {
      // A list's key notice comes with these numbers too: it is no drop.
      CRV_RVTLCDropContainer* container = CRV_RVTLCDropContainer::FromMessage(lParam);
      if (!container) return 0;
      return message == kListDrop ? OnListDrop(wParam, container) : OnListDropExternal(wParam, container);
    }
    case kTimeDisplay:
      // A deck that stopped or ended says so through its time display.
      ShowSetupTime(wParam, static_cast<int>(lParam));
      UpdatePlayButtons(static_cast<int>(lParam));
      return 0;
    case kSliderReleased:
      RouteSetupSlider(HIWORD(static_cast<DWORD>(wParam)), static_cast<long>(LOWORD(static_cast<DWORD>(wParam))),
                       static_cast<int>(lParam));
      return 0;
    case kStepActiveList:
      StepActiveList((wParam & 1) != 0);
      return 0;
    case kOpenCategoryEntry: {
      // The category page names its list in lParam, the lists themselves
      // post their id in wParam; any other list's check change opens nothing.
      const int listId = static_cast<int>(lParam == CNavigatorSelection::kCategories ? lParam : wParam);
      CNavigatorSelection(*this).OnCheckChanged(listId);
      return 0;
    }
    case kMediumArrived:
      return OnMediumArrived(wParam, lParam);
    case kMediumCheck:
      return OnDriveCheck(wParam, lParam);
    case kDriveRemoved:
      return OnDriveChangeMessage(wParam, lParam);
    case kSetupChanged:
      OnSetupChanged(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case kRefreshSetupDisplays:
      // wParam 1 refreshes both setups, as the controller asks; the playing
      // one, when empty, shows what the active list offers.
      if (wParam == 1) {
        const int playing = std::max(GetPlayingSetup(), 0);
        for (int setup = 0; setup < 2; ++setup) RefreshSetupDisplays(setup, setup == playing ? 1 : 0);
      } else {
        RefreshSetupDisplays(static_cast<int>(lParam), static_cast<DWORD>(wParam));
      }
      SelectPlayingDatabaseFolder();
      UpdateEngineOutput();
      return 0;
    case kLoadingMessage:
      ShowLoadingMessage(static_cast<int>(lParam), static_cast<int>(wParam));
      return 0;
    case kFolderText:
      // The database tree (2954) is not part of the program.
      return 0;
    case kOpenPath:
      // A later start's path; the text is freed either way.
      m_handingOver = true;
      OpenHandedOverPath(reinterpret_cast<const char*>(wParam));
      m_handingOver = false;
      DeleteMessageText(static_cast<LPARAM>(wParam));
      return 0;
    case kExitRequest:
      RunCloseSequence();
      return 0;
    case kStaticControlId: {
      int* id = reinterpret_cast<int*>(wParam);
      if (!id) return 0;
      const HWND window = reinterpret_cast<HWND>(lParam);
      char className[32] = {};
      if (window && IsWindow(window)) GetClassName(window, className, sizeof className);
      *id = _stricmp(className, "Static") == 0 ? ::GetDlgCtrlID(window) : 2998;
      return 0;
    }
    case kSlideshowStep:
      if (IControllerSlideshowPlayer* slideshow = GetRunningSlideshow()) slideshow->NextSlide();
      return 0;
    case kFileChanged: {
      // The record is the window's, posted or sent.
      const std::unique_ptr<FileChangeRecord> record(reinterpret_cast<FileChangeRecord*>(lParam));
      if (record) OnFileChanged(*record);
      return 0;
    }
    case kSwitchMode:
      SwitchMode(static_cast<int>(wParam));
      return 0;
    case kInfoRequest:
      // A box asked for while the window goes would wait for an answer
      // nobody can give: the request goes unanswered, as a box that
      // cannot show.
      if (m_destroying) {
        delete reinterpret_cast<CInfoRequest*>(lParam);
        return 0;
      }
      return HandleInfoRequest(reinterpret_cast<CInfoRequest*>(lParam));
    case kMediaScanEvent: {
      const auto* path = reinterpret_cast<const char*>(lParam);
      if (wParam & 0x80) {
        if (path) PostMessage(kMediumArrived, static_cast<WPARAM>(DriveNumberOf(path)), 0);
      } else if (wParam & (0x4E | 0x300)) {
        ActivateList(kFirstListId, 0, false);
      }
      return kFail;
    }
    case kHelpWizardTopic:
      if (wParam) {
        const auto* item = reinterpret_cast<const SHelpWizardItem*>(wParam);
        OnAssistantAction(item->id, item->title.c_str());
      }
      return 0;
    case kHelpTooltip:
      return OnHelpTooltip(wParam, lParam);
    case kHelpWizardNotify:
      // A tip must not stay behind once its panel has gone.
      HideHelpTooltip();
      m_helpNumber = 0;
      return 0;
    case kStatusText:
      return OnStatusTextMessage(wParam, lParam);
    case kNetworkDrive:
      // Shares get no drive letters here: the drive map names mounts. The
      // handling ends as when the user declines.
      MessagesLog("network share mapping is not used on this system");
      return 0;
    case kProgressCommand:
      return HandleProgressCommand(wParam, lParam);
    case kOpenNewsText: {
      if (!lParam) return 0;
      const auto* text = reinterpret_cast<const char*>(lParam);
      if (!OpenWebAddress(text)) MessagesLog("the news text is not a web address");
      DeleteMessageText(lParam);
      return 0;
    }
    case kInvoke:
      // Held back while the window is disabled (a modal dialog runs) or the
      // mouse is captured; the registry's timer asks again.
      DrainSynchronizers(wParam, lParam, !IsWindowEnabled() || GetCapture() != nullptr);
      return 0;
    case kLinkAction:
      return OnLinkAction(wParam, lParam);
    default:
      break;
  }
  if (message >= kMouseRelayFirst && message <= kMouseRelayLast) {
    RelayMouseMessage(message, wParam, lParam);
    return 0;
  }
  handled = false;
  return 0;
}

void CKestruneDlg::OnFileChanged(const FileChangeRecord& record) {
  const bool copy = (record.flags & FileChangeRecord::kCopy) != 0;
  rvdba::RVDBMirrorFileOperation(record.oldPath.c_str(), record.newPath.c_str(), copy ? 0 : 1);
  // The old path's cached pictures go when it was deleted, and also when it
  // was renamed or moved: nothing would ever read them again.
  const bool gone = record.newPath.empty() || _stricmp(record.oldPath.c_str(), record.newPath.c_str()) != 0;
  if (!record.oldPath.empty() && !copy && gone &&
      (IsMediaClass(record.oldPath, MediaClassPicture) || IsMediaClass(record.oldPath, MediaClassVideo))) {
    const RvOSAL::RvPath path(record.oldPath.c_str());
    RemovePathFromThumbnailCaches(&path);
  }
  if (CTessoMain* controller = CTessoMain::GetInstance()) {
    for (int listId = kFirstListId; listId <= kLastListId; ++listId)
      if (ISetupPlaylist* playlist = controller->GetSetupPlaylist(listId))
        playlist->OnPathChanged(record.oldPath.c_str(), record.newPath.c_str(), record.flags);
  }
  // Every browser list follows the change (rows renamed, moved or gone).
  NotifyPathChangedAll(record.oldPath.c_str(), record.newPath.c_str(), record.flags);
  CListenerAccu<IKestruneDlg>::ForEachLocked([&](IKestruneDlg* listener) {
    listener->OnPathChanged(record.oldPath.c_str(), record.newPath.c_str(), record.flags);
  });
}

LRESULT CKestruneDlg::OnStatusTextMessage(WPARAM wParam, LPARAM lParam) {
  using namespace mainmsg;
  const UINT kind = static_cast<UINT>(wParam) & kTextKindMask;
  const bool owned = (wParam & kTextOwned) != 0;
  const bool statusLine = (wParam & kTextToStatusLine) != 0;
  int setup = static_cast<int>((wParam >> kTextDisplayShift) & 3);
  if (!statusLine && setup == 3) setup = GetPlayingSetup();
  std::string text;
  switch (kind) {
    case 0:
      if (lParam) text = reinterpret_cast<const char*>(lParam);
      if (owned) DeleteMessageText(lParam);
      break;
    case 1: {
      CString loaded;
      if (loaded.LoadString(static_cast<UINT>(lParam))) text = loaded.GetString();
      break;
    }
    case 2:
    case 3: {
      const ATOM atom = static_cast<ATOM>(lParam);
      text = ReadAtom(atom, kind == 3);
      if (text.empty()) return 0;
      if (owned) {
        if (kind == 3)
          GlobalDeleteAtom(atom);
        else
          DeleteAtom(atom);
      }
      break;
    }
    case 4: {
      // A media record for a setup display; with the status-line bit the
      // message means nothing and the record stays the sender's.
      if (statusLine) return 0;
      auto* record = reinterpret_cast<CFileInfo*>(lParam);
      ShowFileInfo(record, setup);
      if (record && owned) record->Release();
      return 0;
    }
    default:
      return 0;
  }
  if (statusLine)
    SetStatusText(text.c_str());
  else
    SetDisplayText(setup, text.c_str());
  return 0;
}

void CKestruneDlg::SetStatusText(const char* text) { m_statusText = text ? text : ""; }

void CKestruneDlg::SetDisplayText(int setup, const char* text) {
  if (setup < 0 || setup > 3) return;
  m_displayTexts[setup] = text ? text : "";
}

LRESULT CKestruneDlg::OnHelpTooltip(WPARAM record, LPARAM point) {
  const auto* tip = reinterpret_cast<const mainmsg::CHelpTipRecord*>(record);
  if (!tip) {
    HideHelpTooltip();
    return 0;
  }
  if (tip->number <= 10) {
    HideHelpTooltip();
    m_helpNumber = tip->number;
    return 0;
  }
  if (tip->number == m_helpNumber) return 0;
  m_helpNumber = tip->number;
  if (!m_helpTooltip) {
    auto created = std::make_unique<CTessoToolTip>();
    if (!created->Create(this)) return 0;
    m_helpTooltip = std::move(created);
  }
  std::string text = tip->text ? tip->text : "";
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  // x in the high word, y in the low word.
  const POINT at{static_cast<short>(HIWORD(static_cast<DWORD>(point))) - 30,
                 static_cast<short>(LOWORD(static_cast<DWORD>(point)))};
  m_helpTooltip->CRV_ToolTip::ShowText(text.c_str(), &at, 0);
  return 0;
}

void CKestruneDlg::HideHelpTooltip() {
  if (m_helpTooltip && m_helpTooltip->GetSafeHwnd()) m_helpTooltip->Hide();
}

void CKestruneDlg::RelayMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // x in the high word, y in the low word.
  const POINT point{static_cast<short>(HIWORD(static_cast<DWORD>(lParam))),
                    static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))};
  struct Relay {
    HWND parent;
    POINT point;
    UINT message;
    WPARAM wParam;
  } relay{m_hWnd, point, message + mainmsg::kMouseRelayOffset, wParam};
  EnumChildWindows(
      m_hWnd,
      [](HWND child, LPARAM data) -> BOOL {
        const auto* r = reinterpret_cast<const Relay*>(data);
        if (!::IsWindowVisible(child)) return TRUE;
        POINT at = r->point;
        ::ClientToScreen(r->parent, &at);
        ::ScreenToClient(child, &at);
        RECT client{};
        ::GetClientRect(child, &client);
        if (at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom) return TRUE;
        ::SendMessage(child, r->message, r->wParam,
                      static_cast<LPARAM>(MAKELONG(static_cast<WORD>(at.y), static_cast<WORD>(at.x))));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&relay));
}

bool CKestruneDlg::OpenWebAddress(const char* text) {
  if (!linktargets::IsWebAddress(text)) return false;
  return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", text, nullptr, nullptr, SW_SHOWMAXIMIZED)) > 32;
}

bool CKestruneDlg::OpenProgramFile(const char* relative) {
  std::string path;
  if (!linktargets::ResolveProgramFile(platform::GetProgramDataFolder(), relative, path)) return false;
  return reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED)) >
         32;
}

LRESULT CKestruneDlg::OnLinkAction(WPARAM action, LPARAM lParam) {
  if (lParam <= 0) return 0;
  HideHelpTooltip();
  const auto* text = reinterpret_cast<const char*>(lParam);
  switch (action) {
    case 1: {
      std::string path;
      if (!linktargets::ResolveProgramFile(platform::GetProgramDataFolder(), text, path)) {
        MessagesLog("a tutorial link outside the program folder");
        return 0;
      }
      PlayVideoFile(path.c_str(), !IsWindowVisible() && !IsFullscreen());
      ++MainWindowCounters::Instance().tutorialTooltip;
      return 0;
    }
    case 2:
      PlayVideoFile(text, !IsWindowVisible() && !IsFullscreen());
      SetFocus();
      ++MainWindowCounters::Instance().tutorialTooltip;
      return 0;
    case 3:
      if (!OpenProgramFile(text)) MessagesLog("a link to a file outside the program folder");
      return 0;
    case 4:
      if (!OpenWebAddress(text)) MessagesLog("a link that is not a web address");
      return 0;
    case 5:
      if (IDialogApplication* application = GetDialogApplication())
        application->ShowHelp(nullptr, static_cast<UINT>(lParam) + 0x10000);
      return 0;
    case 6:
    case 7: {
      int key = 0, repeat = 0, flags = 0;
      if (std::sscanf(text, "%i,%i,%i", &key, &repeat, &flags) != 3) return 0;
      if (action == 6)
        m_keys.OnKeyDown(static_cast<UINT>(key), static_cast<UINT>(repeat), static_cast<UINT>(flags));
      else
        m_keys.OnKeyUp(static_cast<UINT>(key), static_cast<UINT>(repeat), static_cast<UINT>(flags));
      return 0;
    }
    case 8:
    case 9:
      // The main tooltip's texts are the help wizard's.
      return 0;
    case 11:
      PostMessage(WM_COMMAND, LOWORD(static_cast<DWORD>(lParam)), 0);
      return 0;
    default:
      return 0;
  }
}

// ---- cooperating programs ----------------------------------------------------

void CKestruneDlg::RegisterPeerMessages() {
  m_peers.Clear();
  m_openMessage = RegisterWindowMessage(kOpenMessageName);
  m_closeMessage = RegisterWindowMessage(kCloseMessageName);
  m_syncMessage = RegisterWindowMessage(kSyncMessageName);
  if (m_openMessage) ::SendMessage(HWND_BROADCAST, m_openMessage, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

void CKestruneDlg::BroadcastPeerClose() {
  if (m_closeMessage && m_hWnd) ::SendMessage(HWND_BROADCAST, m_closeMessage, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

void CKestruneDlg::SendPeerSync() {
  for (size_t i = 0; i < m_peers.GetCount(); ++i)
    ::SendMessage(m_peers.GetWindow(i), m_syncMessage, kSyncPing, reinterpret_cast<LPARAM>(m_hWnd));
}

void CKestruneDlg::SendPeerText(const char* text) {
  if (m_lastTextAtom) GlobalDeleteAtom(m_lastTextAtom);
  m_lastTextAtom = GlobalAddAtom(text);
  if (!m_lastTextAtom) return;
  for (size_t i = 0; i < m_peers.GetCount(); ++i)
    ::SendMessage(m_peers.GetWindow(i), m_syncMessage, kSyncText, static_cast<LPARAM>(m_lastTextAtom));
}

void CKestruneDlg::FocusFirstPeer() {
  if (m_peers.GetCount() == 0) return;
  const HWND peer = m_peers.GetWindow(0);
  if (!::IsWindow(peer)) return;
  // The focus is kept per thread: a peer of another thread takes it only
  // while this thread shares that thread's input.
  const DWORD own = ::GetCurrentThreadId();
  const DWORD theirs = ::GetWindowThreadProcessId(peer, nullptr);
  const bool attached = theirs && theirs != own && ::AttachThreadInput(own, theirs, TRUE);
  ::SetFocus(peer);
  if (attached) ::AttachThreadInput(own, theirs, FALSE);
}

LRESULT CKestruneDlg::OnRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = false;
  if (!message || message < 0xC000) return 0;
  if (message == m_openMessage) {
    handled = true;
    const HWND peer = reinterpret_cast<HWND>(lParam);
    if (peer && peer != m_hWnd) OnPeerOpen(peer, wParam);
    return 1;
  }
  if (message == m_closeMessage) {
    handled = true;
    m_peers.Remove(reinterpret_cast<HWND>(lParam));
    return 1;
  }
  if (message == m_syncMessage) {
    handled = true;
    OnSyncMessage(wParam, lParam);
    return 1;
  }
  return 0;
}

void CKestruneDlg::OnPeerOpen(HWND peer, WPARAM word) {
  switch (m_peers.Add(peer, word)) {
    case CPeerWindowList::AddResult::kKnown:
      return;
    case CPeerWindowList::AddResult::kFull:
      MessagesLog("a cooperating window was refused: ten are listed");
      return;
    case CPeerWindowList::AddResult::kRefused:
      MessagesLog("a window of another program announced itself and was refused");
      return;
    case CPeerWindowList::AddResult::kAdded:
      break;
  }
  ::SendMessage(peer, m_openMessage, 0, reinterpret_cast<LPARAM>(m_hWnd));
  if (::SendMessage(peer, m_syncMessage, kSyncProbe, reinterpret_cast<LPARAM>(m_hWnd)) ==
      static_cast<LRESULT>(kSyncProbe))
    m_peers.Remove(peer);
  if (m_pendingPeerCommand) SendMessage(WM_COMMAND, m_pendingPeerCommand, 0);
}

void CKestruneDlg::OnSyncMessage(WPARAM code, LPARAM lParam) {
  const bool fromPeer = m_peers.IsListedThread(GetSendingThreadId());
  switch (code) {
    case kSyncBurnFlag:
      if (!fromPeer) break;
      // The disc burning that reads the flag is not part of the program.
      MessagesLog("a disc-burning request without disc burning");
      return;
    case kSyncBurnFolder: {
      if (!fromPeer) break;
      // A peer is about to convert a disc's data: the burn folder starts
      // empty. The program has no burn job of its own to drop.
      CWaitCursor wait;
      auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
      const std::string folder = app ? app->GetBurnDataFolder() : std::string();
      if (folder.empty() || !app->PrepareEmptyFolder(folder.c_str())) MessagesLog("the burn folder could not be emptied");
      return;
    }
    case kSyncUpdate:
      if (!fromPeer || !m_peers.Contains(reinterpret_cast<HWND>(lParam))) break;
      // The update check restarts the program itself; no restart program
      // of another process takes the update over.
      MessagesLog("a restart program announced itself and was not needed");
      return;
    case kSyncMovieImport: {
      if (!fromPeer) break;
      if (m_secondProgress) {
        if (m_secondProgress->GetSafeHwnd()) m_secondProgress->DestroyWindow();
        m_secondProgress.reset();
      }
      const ATOM atom = static_cast<ATOM>(lParam);
      const std::string path = ReadAtom(atom, true);
      GlobalDeleteAtom(atom);
      // The movie-show import is the controller's, and it has none.
      MessagesLog("a movie-show import without the import: " + path);
      return;
    }
    default:
      return;
  }
  MessagesLog("a sync request from a window that is not listed was ignored");
}

CExplorerListBox* CKestruneDlg::ShowPathInExplorer(const char* path) {
  // A place asked for now wins over a browse still waiting to retry.
  if (GetSafeHwnd()) KillTimer(kBrowseRetryTimer);
  const DWORD attributes = path && *path ? GetFileAttributes(path) : INVALID_FILE_ATTRIBUTES;
  if (attributes == INVALID_FILE_ATTRIBUTES) return nullptr;
  // A file opens its folder with the file selected, as a start with "x"
  // would have.
  std::string folder = path;
  const bool isFile = !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (isFile) {
    const size_t slash = folder.find_last_of('\\');
    if (slash == std::string::npos) return nullptr;
    folder.erase(slash + 1);
  } else if (folder.back() != '\\') {
    // The explorer lists a folder named with its closing backslash.
    folder += '\\';
  }
  auto* list = dynamic_cast<CExplorerListBox*>(ActivateList(kFirstListId, 0, false));
  if (!list) list = dynamic_cast<CExplorerListBox*>(GetExplorerList());
  if (!list || !list->ChangeDirectory(CTessoPath(folder.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr))
    return nullptr;
  if (isFile) {
    list->SelectAll(false);
    CRV_RVTLCViewItem* item = list->SelectItemByPath(path, true, false, nullptr, true);
    if (!item) return nullptr;
    list->EnsureItemVisible(item);
  }
  return list;
}

bool CKestruneDlg::OpenHandedOverPath(const char* path) {
  if (!path || !*path) {
    // A plain later start: the user looks for this window.
    BringToFront();
    return true;
  }
  // "/k <folder>": a camera card the desktop offered; the import window
  // shows it.
  if (std::strncmp(path, CKestruneApp::kCameraImportHandOver, sizeof CKestruneApp::kCameraImportHandOver - 1) == 0) {
    SetPendingImportSource(path + sizeof CKestruneApp::kCameraImportHandOver - 1);
    BringToFront();
    return PostMessage(WM_COMMAND, kCameraImportCommand, 0) != FALSE;
  }
  // The hand-over carries the path without its switches: a file is
  // revealed, as "x" would.
  return OpenCommandLine(path, false, kCmdExplorer);
}

// Asked for from outside the window: it comes to the front.
void CKestruneDlg::BringToFront() { BringWindowToFront(m_hWnd); }
