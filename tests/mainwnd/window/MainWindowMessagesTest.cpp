// The main window's commands, private messages, cooperation messages,
// timers, progress box and close sequence, on a real headless window.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/core/CKestruneApp.h"
#include "app/shortcuts/IMainWindowCommands.h"
#include "files/manager/FileChangeNotification.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "app/events/MainWindowMessages.h"
#include "video/preview/IKestruneDlg.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "app/startup/CDelayedInitialization.h"
#include "app/startup/IDelayedStartServices.h"
#include "mainwnd/window/IMainListFactory.h"
#include "tests/support/WaitUntil.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/Atoms.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/CThreadedProgressDlg.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// Records the changed paths the window passes on.
class PathListener : public IKestruneDlg {
 public:
  void OnMainWindowReady(CWnd*) override {}
  void OnPathChanged(const char* oldPath, const char* newPath, int flags) override {
    changes.push_back({oldPath, newPath, flags});
  }
  struct Change {
    std::string oldPath, newPath;
    int flags;
  };
  std::vector<Change> changes;
};

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// Runs `work` on another thread while this one answers its sent messages.
template <typename Work>
void OnWorker(Work work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
}

// A window of another part of the program that answers the cooperation
// messages: 1, or 510 to the probe when it asks to be dropped.
struct PeerWindow {
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RegisterWindowMessage(CKestruneDlg::kSyncMessageName) && wParam == CKestruneDlg::kSyncProbe)
      return GetProp(window, "drop") ? CKestruneDlg::kSyncProbe : 1;
    return DefWindowProc(window, message, wParam, lParam);
  }
  explicit PeerWindow(bool drop = false) {
    static bool registered = false;
    if (!registered) {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = Proc;
      windowClass.lpszClassName = "LumiraPeerTest";
      RegisterClass(&windowClass);
      registered = true;
    }
    handle = CreateWindowEx(0, "LumiraPeerTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (drop) SetProp(handle, "drop", reinterpret_cast<HANDLE>(1));
  }
  ~PeerWindow() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  HWND handle = nullptr;
};

TEST_F(MainWindow, StatusTextsOfEveryKindReachTheirPlace) {
  Open();
  const HWND window = window_->GetSafeHwnd();
  // Kind 0: a heap text the window frees (ASan sees a leak otherwise).
  SendMessage(window, mainmsg::kStatusText, 0x10 | 0x80, reinterpret_cast<LPARAM>(mainmsg::NewMessageText("copying")));
  EXPECT_EQ(window_->GetStatusText(), "copying");
  // Kind 2 and 3: atoms, deleted when owned; display 1 of the setups.
  const ATOM local = AddAtom("local text");
  SendMessage(window, mainmsg::kStatusText, 2 | 0x10 | (1 << 5), local);
  EXPECT_EQ(window_->GetDisplayText(1), "local text");
  char buffer[64];
  EXPECT_EQ(GetAtomName(local, buffer, sizeof buffer), 0u) << "owned: deleted";
  const ATOM global = GlobalAddAtom("global text");
  SendMessage(window, mainmsg::kStatusText, 3 | 0x80, global);
  EXPECT_EQ(window_->GetStatusText(), "global text");
  EXPECT_GT(GlobalGetAtomName(global, buffer, sizeof buffer), 0u) << "not owned: kept";
  GlobalDeleteAtom(global);
  // An unreadable atom changes nothing; kind 4 with the status-line bit is
  // ignored (the record is not touched); other kinds likewise.
  SendMessage(window, mainmsg::kStatusText, 3 | 0x80, 0xC7FF);
  SendMessage(window, mainmsg::kStatusText, 4 | 0x10 | 0x80, 0x1234);
  SendMessage(window, mainmsg::kStatusText, 7 | 0x80, 0);
  EXPECT_EQ(window_->GetStatusText(), "global text");
}

TEST_F(MainWindow, ChangedPathsFromAWorkerArriveWholeAndAreFreed) {
  Open();
  PathListener listener;
  window_->CListenerAccu<IKestruneDlg>::AddListener(&listener);
  const std::string longPath = "C:\\" + std::string(300, 'a') + "\\photo.jpg";
  // Records the database mirror leaves alone (no old path, equal paths):
  // the test runs without a database.
  std::thread worker([&] {
    PostFileChangeNotification(nullptr, longPath.c_str(), 0);
    PostFileChangeNotification("C:\\Folder", "C:\\Folder", FileChangeRecord::kFolders);
    PostFileChangeNotification(nullptr, nullptr, FileChangeRecord::kWholeContent);
  });
  worker.join();
  Pump();
  ASSERT_EQ(listener.changes.size(), 3u);
  EXPECT_EQ(listener.changes[0].newPath, longPath) << "not cut at 259 characters";
  EXPECT_EQ(listener.changes[1].oldPath, "C:\\Folder\\");
  EXPECT_EQ(listener.changes[1].newPath, "C:\\Folder\\");
  EXPECT_EQ(listener.changes[2].oldPath, "");
  EXPECT_EQ(listener.changes[2].flags, FileChangeRecord::kWholeContent);
  // A sent record stays the sender's; one still queued when the window goes
  // is freed with it.
  SendFileChangeNotification(nullptr, "C:\\b.jpg", FileChangeRecord::kCopy);
  EXPECT_EQ(listener.changes.size(), 4u);
  PostFileChangeNotification("C:\\queued.jpg", nullptr, 0);
  window_->CListenerAccu<IKestruneDlg>::RemoveListener(&listener);
  window_->DestroyWindow();
  PostFileChangeNotification("C:\\after.jpg", nullptr, 0);  // no window: nothing made
}

TEST_F(MainWindow, WorkersReachProgressDialogsAndTheBoxKeepsItsTemplate) {
  Open();
  const HWND window = window_->GetSafeHwnd();
  LRESULT made = 0;
  OnWorker([&] { made = SendMessage(window, mainmsg::kProgressCommand, 0, 1); });
  auto* dialog = reinterpret_cast<CThreadedProgressDlg*>(made);
  ASSERT_NE(dialog, nullptr) << "a new threaded progress dialog";
  dialog->AddRef();
  dialog->Release();

  EXPECT_EQ(window_->CloseProgressMessage(), 0) << "nothing to close";
  EXPECT_EQ(window_->ShowProgressMessageText("first", CKestruneDlg::kPlainWaitTemplate, FALSE), 1);
  CProgressMessageDlg* box = window_->GetProgressMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetDialogId(), CKestruneDlg::kPlainWaitTemplate);
  EXPECT_EQ(window_->ShowProgressMessage(3094, 0, TRUE), 0) << "the box exists";
  EXPECT_EQ(window_->GetProgressMessage(), box);
  EXPECT_EQ(box->GetDialogId(), CKestruneDlg::kPlainWaitTemplate) << "the first template stays";
  EXPECT_FALSE(window_->PumpProgressMessage());
  EXPECT_EQ(window_->CloseProgressMessage(), 1);
  EXPECT_EQ(window_->GetProgressMessage(), nullptr);
  EXPECT_FALSE(window_->PumpProgressMessage());
  EXPECT_EQ(window_->ShowProgressMessage(3094, 0, TRUE), 1);
  EXPECT_EQ(window_->GetProgressMessage()->GetDialogId(), 3094u) << "a closed box takes the new template";
  window_->CloseProgressMessage();
}

TEST_F(MainWindow, TheOpenWindowLendsItsBoxToTheFileOperations) {
  EXPECT_EQ(GetMainWindowProgress(), nullptr) << "no window, no box";
  Open();
  IMainWindowProgress* service = GetMainWindowProgress();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->GetProgressBox(), nullptr);
  IProgressDlg* box = service->ShowProgressMessageText("Copy", 3094, TRUE);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box, static_cast<IProgressDlg*>(window_->GetProgressMessage())) << "the window's own box";
  EXPECT_EQ(service->ShowProgressMessageText("again", 3101, FALSE), box) << "a shown box is handed back";
  window_->GetProgressMessage()->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(box->IsCancelled());
  EXPECT_TRUE(window_->PumpProgressMessage()) << "the window sees the same Cancel";
  service->CloseProgressMessage();
  EXPECT_EQ(service->GetProgressBox(), nullptr);
  EXPECT_EQ(window_->GetProgressMessage(), nullptr);
  window_->DestroyWindow();
  EXPECT_EQ(GetMainWindowProgress(), nullptr) << "the closed window withdraws";
}

TEST_F(MainWindow, PeersAreListedProbedAndLimited) {
  Open();
  const HWND window = window_->GetSafeHwnd();
  const UINT open = window_->GetOpenMessage();
  const UINT close = window_->GetCloseMessage();
  const UINT sync = window_->GetSyncMessage();
  ASSERT_NE(open, 0u);
  PeerWindow first, dropped(true);
  EXPECT_EQ(SendMessage(window, open, 0, reinterpret_cast<LPARAM>(first.handle)), 1);
  EXPECT_EQ(SendMessage(window, open, 0, reinterpret_cast<LPARAM>(dropped.handle)), 1);
  EXPECT_EQ(SendMessage(window, open, 0, reinterpret_cast<LPARAM>(window)), 1) << "its own announcement";
  EXPECT_TRUE(window_->GetPeers().Contains(first.handle));
  EXPECT_FALSE(window_->GetPeers().Contains(dropped.handle)) << "it answered the probe with 510";
  EXPECT_EQ(window_->GetPeers().GetCount(), 1u);
  SendMessage(window, close, 0, reinterpret_cast<LPARAM>(first.handle));
  EXPECT_EQ(window_->GetPeers().GetCount(), 0u);

  std::vector<std::unique_ptr<PeerWindow>> many;
  for (int i = 0; i < 11; ++i) {
    many.push_back(std::make_unique<PeerWindow>());
    SendMessage(window, open, 0, reinterpret_cast<LPARAM>(many.back()->handle));
  }
  EXPECT_EQ(window_->GetPeers().GetCount(), 10u) << "the eleventh is refused";
  EXPECT_FALSE(window_->GetPeers().Contains(many.back()->handle));

  // A sync request from a thread that owns no listed window does nothing:
  // the movie-show path stays in its atom.
  const ATOM path = GlobalAddAtom("C:\\show.mov");
  OnWorker([&] { SendMessage(window, sync, CKestruneDlg::kSyncMovieImport, path); });
  char buffer[64];
  EXPECT_GT(GlobalGetAtomName(path, buffer, sizeof buffer), 0u) << "ignored";
  // From the thread of the listed windows the request is taken (and its
  // atom released).
  SendMessage(window, sync, CKestruneDlg::kSyncMovieImport, path);
  EXPECT_EQ(GlobalGetAtomName(path, buffer, sizeof buffer), 0u);
}

// The burning hands the keyboard to the first listed peer; with none the
// focus stays where it was.
TEST_F(MainWindow, TheFirstPeerTakesTheFocus) {
  Open();
  const HWND window = window_->GetSafeHwnd();
  window_->ShowWindow(SW_SHOW);
  ::SetFocus(window);
  ASSERT_EQ(::GetFocus(), window);
  window_->FocusFirstPeer();
  EXPECT_EQ(::GetFocus(), window) << "no peer listed";
  PeerWindow first, second;
  ShowWindow(first.handle, SW_SHOW);
  ShowWindow(second.handle, SW_SHOW);
  SendMessage(window, window_->GetOpenMessage(), 0, reinterpret_cast<LPARAM>(first.handle));
  SendMessage(window, window_->GetOpenMessage(), 0, reinterpret_cast<LPARAM>(second.handle));
  ::SetFocus(window);
  window_->FocusFirstPeer();
  EXPECT_EQ(::GetFocus(), first.handle);
  // A peer that closed leaves the list: the next one takes the focus.
  SendMessage(window, window_->GetCloseMessage(), 0, reinterpret_cast<LPARAM>(first.handle));
  ::SetFocus(window);
  window_->FocusFirstPeer();
  EXPECT_EQ(::GetFocus(), second.handle);
}

// A peer of another thread answers there: its thread's focus moves to it
// only while the window's thread shares that thread's input for the call.
class PeerOnItsOwnThread {
 public:
  PeerOnItsOwnThread() {
    std::promise<HWND> made;
    auto handle = made.get_future();
    thread_ = std::thread([&made] {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = Proc;
      windowClass.lpszClassName = "LumiraThreadPeerTest";
      RegisterClass(&windowClass);
      made.set_value(CreateWindowEx(0, "LumiraThreadPeerTest", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr));
      MSG message;
      while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
    });
    handle_ = handle.get();
  }
  ~PeerOnItsOwnThread() {
    SendMessage(handle_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND Handle() const { return handle_; }
  HWND FocusOfItsThread() const { return reinterpret_cast<HWND>(SendMessage(handle_, WM_APP, 0, 0)); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) return reinterpret_cast<LRESULT>(GetFocus());
    if (message == RegisterWindowMessage(CKestruneDlg::kSyncMessageName) && wParam == CKestruneDlg::kSyncProbe)
      return 1;
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
  }
  HWND handle_ = nullptr;
  std::thread thread_;
};

TEST_F(MainWindow, APeerOfAnotherThreadTakesTheFocus) {
  Open();
  const HWND window = window_->GetSafeHwnd();
  window_->ShowWindow(SW_SHOW);
  PeerOnItsOwnThread peer;
  ASSERT_TRUE(peer.Handle());
  SendMessage(window, window_->GetOpenMessage(), 0, reinterpret_cast<LPARAM>(peer.Handle()));
  ::SetFocus(window);
  ASSERT_NE(peer.FocusOfItsThread(), peer.Handle());
  window_->FocusFirstPeer();
  EXPECT_EQ(peer.FocusOfItsThread(), peer.Handle());
  // The input is shared for the call only: the window's thread goes on
  // with a focus of its own.
  ::SetFocus(window);
  EXPECT_EQ(::GetFocus(), window);
  EXPECT_EQ(peer.FocusOfItsThread(), peer.Handle());
  SendMessage(window, window_->GetCloseMessage(), 0, reinterpret_cast<LPARAM>(peer.Handle()));
}

// A listed peer about to burn a disc has the burn folder emptied; a
// request from elsewhere leaves it alone.
TEST_F(MainWindow, APeersBurnRequestEmptiesTheBurnFolder) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    Open();
    const HWND window = window_->GetSafeHwnd();
    const std::string folder = app.GetBurnDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string linux;
    platform::ToLinuxPath(folder.c_str(), linux);
    std::filesystem::create_directories(linux + "/old track");
    std::ofstream(linux + "/old track/01.wav") << "RIFF";
    std::ofstream(linux + "/disc.iso") << "data";
    PeerWindow peer;
    SendMessage(window, window_->GetOpenMessage(), 0, reinterpret_cast<LPARAM>(peer.handle));
    ASSERT_TRUE(window_->GetPeers().Contains(peer.handle));

    OnWorker([&] { SendMessage(window, window_->GetSyncMessage(), CKestruneDlg::kSyncBurnFolder, 0); });
    EXPECT_TRUE(std::filesystem::exists(linux + "/disc.iso")) << "not from a listed peer";
    SendMessage(window, window_->GetSyncMessage(), CKestruneDlg::kSyncBurnFolder, 0);
    EXPECT_TRUE(std::filesystem::is_directory(linux));
    EXPECT_TRUE(std::filesystem::is_empty(linux)) << "files and sub-folders gone";
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

TEST_F(MainWindow, LinksOpenOnlyWebAddresses) {
  // A recording xdg-open first on PATH.
  const std::string bin = dir_.file("bin");
  const std::string record = dir_.file("opened.txt");
  {
    std::string mkdir = "mkdir -p '" + bin + "'";
    ASSERT_EQ(std::system(mkdir.c_str()), 0);
    std::ofstream script(bin + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >> '" << record << "'\n";
  }
  ASSERT_EQ(std::system(("chmod +x '" + bin + "/xdg-open'").c_str()), 0);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  Open();
  const HWND window = window_->GetSafeHwnd();
  for (const char* refused : {"/bin/sh", "file:///bin/sh", "javascript:alert(1)", "https://a b"})
    SendMessage(window, mainmsg::kLinkAction, 4, reinterpret_cast<LPARAM>(refused));
  SendMessage(window, mainmsg::kLinkAction, 3, reinterpret_cast<LPARAM>("../../etc/passwd"));
  SendMessage(window, mainmsg::kLinkAction, 4, reinterpret_cast<LPARAM>("https://example.org"));
  std::string opened;
  for (int i = 0; i < 100 && opened.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::getline(in, opened);
  }
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(opened, "1|https://example.org|") << "one run with one argument";
}

class CountingWindow : public CTessoGUI_Vistorb {
 public:
  int firstTicks = 0;
  int playlistAnswer = IDOK;

 protected:
  void ProcessFirstVisibleTick() override { ++firstTicks; }
  int SaveChangedPlaylist() override { return playlistAnswer; }
};

TEST_F(MainWindow, TimersRunTheFirstVisibleTickOnceAndAnimateTheThumbnails) {
  platform::TestClock clock(1000);
  platform::Clock::Install(&clock);
  Open<CountingWindow>();
  auto* window = static_cast<CountingWindow*>(window_.get());
  window->ShowWindow(SW_SHOW);
  for (int i = 0; i < 3; ++i) SendMessage(window->GetSafeHwnd(), WM_TIMER, CKestruneDlg::kHousekeepingTimer, 0);
  EXPECT_EQ(window->firstTicks, 1);

  CThumbSizeUnit& unit = CThumbSizeUnit::Instance();
  unit.SetSize(100, nullptr);
  unit.FitToListWidth(nullptr, TRUE, FALSE);
  for (int i = 0; i < 1000 && !unit.IsAnimationDone(); ++i) {
    clock.AdvanceMilliseconds(50);
    window->OnDisplayTimer();
  }
  window->OnDisplayTimer();  // at 100: the tick starts the clock
  unit.SetSize(200, nullptr);
  clock.AdvanceMilliseconds(50);
  SendMessage(window->GetSafeHwnd(), WM_TIMER, CKestruneDlg::kDisplayTimer, 0);
  EXPECT_NEAR(unit.GetShownSize(), 163.2, 0.5);
  platform::Clock::Install(nullptr);
}

// What the delayed start-up work asked, and its end on the GUI thread.
class DelayedServices : public IDelayedStartServices {
 public:
  void EnsureDatabaseOpen() override { opened = true; }
  void OnDelayedStartDone(CDelayedInitialization*, int) override { done = true; }
  std::atomic<bool> opened{false};
  std::atomic<bool> done{false};
};

// The first visible tick of the run's first window starts the delayed
// start-up work; it runs its steps five seconds later and ends on the GUI
// thread through the window.
TEST_F(MainWindow, TheFirstVisibleTickStartsTheDelayedStartUpWork) {
  platform::TestClock clock(1000);
  platform::Clock::Install(&clock);
  // The work ends itself on the GUI thread, which the application names.
  CWinApp application("Lumira");
  DelayedServices services;
  RegisterDelayedStartServices(&services);
  controller_->SetFirstPass(true);
  Open();
  window_->ShowWindow(SW_SHOW);
  SendMessage(window_->GetSafeHwnd(), WM_TIMER, CKestruneDlg::kHousekeepingTimer, 0);
  EXPECT_FALSE(services.opened) << "not before its delay";
  clock.AdvanceMilliseconds(CDelayedInitialization::kDelayMilliseconds);
  EXPECT_TRUE(lumira::test::WaitUntil([&] {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    return services.done.load();
  }));
  EXPECT_TRUE(services.opened);
  RegisterDelayedStartServices(nullptr);
  platform::Clock::Install(nullptr);
}

// The program's own first tick: the start-up time lands in one of the
// seven duration counters (a test process is seconds old, never minutes).
TEST_F(MainWindow, FirstVisibleTickCountsTheStartUpTimeOnce) {
  MainWindowCounters& counters = MainWindowCounters::Instance();
  const auto total = [&counters] {
    UINT sum = 0;
    for (const CCRMInt& counter : counters.startUp) sum += counter.GetCount();
    return sum;
  };
  const UINT before = total();
  Open();
  window_->ShowWindow(SW_SHOW);
  for (int i = 0; i < 3; ++i) SendMessage(window_->GetSafeHwnd(), WM_TIMER, CKestruneDlg::kHousekeepingTimer, 0);
  EXPECT_EQ(total(), before + 1);
  EXPECT_EQ(&counters.StartUpCounter(3), &counters.startUp[0]);
  EXPECT_EQ(&counters.StartUpCounter(12), &counters.startUp[2]);
  EXPECT_EQ(&counters.StartUpCounter(31), &counters.startUp[6]);
}

TEST_F(MainWindow, ClosingSavesTheWindowStateUnlessThePlaylistSaveIsCancelled) {
  Open<CountingWindow>();
  auto* window = static_cast<CountingWindow*>(window_.get());
  window->playlistAnswer = IDCANCEL;
  SendMessage(window->GetSafeHwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(host_.written.empty()) << "cancelled: nothing saved";
  EXPECT_FALSE(CKestruneDlg::IsShuttingDown());
  SendMessage(window->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(IsWindow(window->GetSafeHwnd())) << "Escape never closes";
  window->playlistAnswer = IDOK;
  host_.transportBar = 3;
  SendMessage(window->GetSafeHwnd(), WM_COMMAND, CKestruneDlg::kExitCommand, 0);
  EXPECT_EQ(host_.written["Setup/Minimode"], 0);
  EXPECT_EQ(host_.written["Setup/TopMost"], 0);
  EXPECT_EQ(host_.written["GUI/_TransportBar"], 3);
  EXPECT_TRUE(CKestruneDlg::IsShuttingDown());
}

TEST_F(MainWindow, CommandsOfTheTableAreConsumedAndTheMissingOnesLogged) {
  Open();
  const HWND window = window_->GetSafeHwnd();
  SendMessage(window, WM_COMMAND, 2703, 0);   // inert
  SendMessage(window, WM_COMMAND, 35048, 0);  // the playlist selection added to the album
  SendMessage(window, WM_COMMAND, 35048, 0);
  SendMessage(window, WM_COMMAND, 537, 0);  // a device change
  SendMessage(window, WM_COMMAND, 0, 0);    // a menu closed without a choice: no command
  EXPECT_EQ(window_->GetCommandMap().GetNotBuiltLog(), std::vector<UINT>{35048}) << "logged once";
  EXPECT_TRUE(CMainCommandMap::IsInert(62362));
  EXPECT_TRUE(IsWindow(window));
}

class ListCountingWindow : public CTessoGUI_Vistorb {
 public:
  int nextList = 0;
  void ActivateNextList() override { ++nextList; }
};

// The key table's commands find the window while it is open, and none once
// it is gone (a key then does nothing instead of reaching a dead window).
TEST_F(MainWindow, ShortcutCommandsReachTheOpenWindowOnly) {
  Open<ListCountingWindow>();
  auto* window = static_cast<ListCountingWindow*>(window_.get());
  IMainWindowCommands* target = IMainWindowCommands::s_current;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetMainWindowHandle(), window->GetSafeHwnd());
  EXPECT_EQ(target->GetVideoMonitor(), nullptr);
  const int before = window->nextList;
  target->OnListKey(VK_TAB, 0, false);
  EXPECT_EQ(window->nextList, before + 1) << "Tab switches the active list";
  target->OnListKey(VK_DOWN, 0, false);  // the list takes it; nothing else happens
  EXPECT_EQ(window->nextList, before + 1);
  window->DestroyWindow();
  EXPECT_EQ(IMainWindowCommands::s_current, nullptr);
}

TEST_F(MainWindow, HidingCommentaryFilesFlipsTheProgramSetting) {
  Open();
  ASSERT_NE(GetConfigurationManager(), nullptr);
  CRVIniFile program;
  GetConfigurationManager()->GetProgramSettings(program);
  const int before = program.GetInt("AudioComments", "HideComtFile", 1);
  const HWND window = window_->GetSafeHwnd();
  SendMessage(window, WM_COMMAND, CKestruneDlg::kToggleCommentaryCommand, 0);
  EXPECT_EQ(program.GetInt("AudioComments", "HideComtFile", 1), before ? 0 : 1);
  SendMessage(window, WM_COMMAND, CKestruneDlg::kToggleCommentaryCommand, 0);
  EXPECT_EQ(program.GetInt("AudioComments", "HideComtFile", 1), before);
  EXPECT_TRUE(window_->GetCommandMap().GetNotBuiltLog().empty());
}

// Each play mode of the audio comments is stored by its command's id, and
// the Window menu checks the one stored.
TEST_F(MainWindow, TheCommentaryPlayModeIsStoredByItsCommand) {
  Open();
  ASSERT_NE(GetConfigurationManager(), nullptr);
  const HWND window = window_->GetSafeHwnd();
  for (UINT mode : {35013u, 35015u, 35014u}) {
    SendMessage(window, WM_COMMAND, mode, 0);
    CRVIniFile program;
    GetConfigurationManager()->GetProgramSettings(program);
    EXPECT_EQ(program.GetInt("AudioComments", "PlayLevel", 0), static_cast<int>(mode));
    for (UINT other = 35013; other <= 35015; ++other)
      EXPECT_EQ(window_->GetCommandMap().IsChecked(other), other == mode) << mode << " " << other;
  }
}

TEST_F(MainWindow, ServicesCentreRectanglesAndFindControls) {
  Open();
  window_->MoveWindow(100, 100, 400, 300);
  RECT small{0, 0, 100, 50};
  window_->CentreRectOnWindow(small);
  EXPECT_EQ(small.left, 250);
  EXPECT_EQ(small.top, 225);
  EXPECT_EQ(small.right - small.left, 100);
  const int maximum = GetSystemMetrics(SM_CYMAXIMIZED);
  RECT tall{0, 0, 10, maximum + 400};
  window_->CentreRectOnWindow(tall);
  EXPECT_EQ(tall.bottom, maximum) << "moved up to the maximised height";
  EXPECT_EQ(tall.bottom - tall.top, maximum + 400);
  // A corner of the window with no control under it.
  RECT rect;
  window_->GetWindowRect(&rect);
  EXPECT_EQ(window_->GetControlIdAtPoint(POINT{rect.right - 2, rect.bottom - 2}), 2999);
  EXPECT_EQ(window_->PlayVideoFile("C:\\photo.jpg", TRUE), 0) << "not a video";
}

// A list and a child window that note the wheel turns they get.
class WheelList : public CRV_RVTLCBaseListbox {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEWHEEL) {
      ++turns;
      return 0;
    }
    return CRV_RVTLCBaseListbox::WindowProc(message, wParam, lParam);
  }
  int turns = 0;
};

class WheelLists : public IMainListFactory {
 public:
  std::unique_ptr<CRV_RVTLCBaseListbox> CreateList(int listId, int, CWnd* parent) override {
    if (listId != 2950) return nullptr;
    auto list = std::make_unique<WheelList>();
    if (list->CreateNameListView(parent, static_cast<UINT>(listId), 0, 0, 10, 10, 0, 0, 0) != 0) return nullptr;
    made = list.get();
    return list;
  }
  WheelList* made = nullptr;
};

class WheelPane : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEWHEEL) {
      ++turns;
      if (takes) return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int turns = 0;
  bool takes = true;
};

// The wheel goes to the window under the cursor, wherever the keyboard
// focus is; a window there that does not take it leaves the turn to the
// active list.
TEST_F(MainWindow, AWheelTurnReachesTheWindowUnderTheCursorNotTheFocus) {
  WheelLists lists;
  SetMainListFactory(&lists);
  Open();
  window_->ShowWindow(SW_SHOW);
  ASSERT_NE(lists.made, nullptr);
  WheelPane pane;
  ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30,
                            window_->GetSafeHwnd(), nullptr));
  ::SetWindowPos(pane.GetSafeHwnd(), HWND_TOP, 0, 0, 40, 30, SWP_SHOWWINDOW);
  for (const bool takes : {true, false}) {
    pane.takes = takes;
    pane.turns = 0;
    lists.made->turns = 0;
    ::SetFocus(window_->GetSafeHwnd());
    POINT point{10, 10};
    ::ClientToScreen(pane.GetSafeHwnd(), &point);
    lumira::user::InjectMouseWheel(-WHEEL_DELTA, point);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(nullptr, &message)) continue;
      DispatchMessage(&message);
    }
    EXPECT_EQ(pane.turns, 1) << "takes " << takes;
    EXPECT_EQ(lists.made->turns, takes ? 0 : 1) << "takes " << takes;
  }
  pane.DestroyWindow();
}

// The start-up's length counts in one bucket of five seconds, the first
// up to five, the last over thirty.
TEST(StartUpTime, EachStartCountsInItsFiveSecondBucket) {
  const struct {
    int seconds;
    const char* counter;
  } cases[] = {{0, "StartUpTime05"},  {5, "StartUpTime05"},  {6, "StartUpTime10"},      {10, "StartUpTime10"},
               {11, "StartUpTime15"}, {20, "StartUpTime20"}, {21, "StartUpTime25"},     {30, "StartUpTime30"},
               {31, "StartUpTimeInfinite"}, {3600, "StartUpTimeInfinite"}};
  for (const auto& c : cases)
    EXPECT_STREQ(MainWindowCounters::Instance().StartUpCounter(c.seconds).GetName().GetString(), c.counter)
        << c.seconds;
}

}  // namespace
