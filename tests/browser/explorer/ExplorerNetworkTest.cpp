// The explorer's network on the headless display: the "Network paths" root
// with the shares of a connection manager whose list the test writes and the
// network volumes of a mount table of the test's own, the connection
// manager's news, the share commands, the containers of the neighbourhood
// (a Samba server of the test's own, and a small neighbourhood the test
// builds where no browse master answers), the way up from them, the
// settings the list listens to, and a share that cannot be reached.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shares/CUNCConnectionMgr.h"
#include "app/shares/IShareConnectionDialog.h"
#include "app/shares/StoredShareText.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/CYVMyComputerItem.h"
#include "browser/items/CNetworkListboxItem.h"
#include "browser/items/CUNCRootListboxItem.h"
#include "browser/items/CUNCShareListboxItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/stores/CBFINetwork.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "browser/stores/CBFISimple.h"
#include "files/model/CFileInfo.h"
#include "files/model/CUNCShareFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/network/RvNetDomain.h"
#include "foundation/network/RvNetServer.h"
#include "foundation/network/RvNetShare.h"
#include "foundation/network/RvNetworkRoot.h"
#include "foundation/network/RvNetworkRootHolder.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/Mfc.h"
#include "platform/net/NetworkConnections.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/platform/net/PrivateSambaServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace RvOSAL::Net;
using browser_lists_test::ModalBoxCloser;

// The id given to lists made without one; the desktop tree is made with its own control id
// instead.
constexpr UINT kListId = 2950;

using lumira::test::ScopedEnv;

// The share dialog the explorer tab would register: gives the path it is
// told and remembers what it was shown.
class ShareDialog : public IShareConnectionDialog {
 public:
  // The dialog registers itself for as long as it lives, so a test that declares one gets its
  // answers and the next test starts with none registered.
  ShareDialog() { SetShareConnectionDialog(this); }
  ~ShareDialog() override { SetShareConnectionDialog(nullptr); }
  // What was shown is noted before the connection is changed. An empty answer leaves the path as
  // it came, and ok is what the caller takes for the user's choice.
  bool Run(UINT captionId, CUNCServerConnection& connection) override {
    captions.push_back(captionId);
    shownPasswords.emplace_back(connection.GetPassword().GetString());
    if (!answer.empty()) connection.SetSharePath(CTessoPath(answer.c_str()));
    return ok;
  }
  std::vector<UINT> captions;
  std::vector<std::string> shownPasswords;
  std::string answer;
  bool ok = true;
};

// Answers the list's questions about sizes with the default values, so that no real main window is
// needed. SetUp registers it and TearDown takes it out before it is destroyed.
class NetworkMainWindow : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{kDefaultThumbnailSize, kDefaultThumbnailSize}; }
  SIZE GetSmallIconSize() override { return SIZE{kDefaultSmallIcon, kDefaultSmallIcon}; }
  int GetPictureDisplaySeconds() override { return kDefaultPictureSeconds; }
};

// A place of a neighbourhood the test builds: listing it needs no network.
// A server lists the shares it is given; a domain the servers.
class MadeServer : public RvNetServer {
 public:
  MadeServer(const char* name, std::vector<std::string> shares) : m_shares(std::move(shares)) {
    // NETRESOURCE declares its names as plain LPSTR, hence the cast. The display type is what
    // marks the record as a server.
    const NETRESOURCE record{RESOURCE_GLOBALNET,
                             RESOURCETYPE_ANY,
                             RESOURCEDISPLAYTYPE_SERVER,
                             RESOURCEUSAGE_CONTAINER,
                             nullptr,
                             const_cast<LPSTR>(name),
                             nullptr,
                             nullptr};
    SetResource(&record);
    SetPath(RvOSAL::RvPath(name));
  }
  bool Enumerate() override {
    // Clearing first means that a second listing replaces the shares and does not double them.
    ClearChildren();
    for (const std::string& name : m_shares) {
      auto* share = new RvNetShare();
      share->AddRef();
      // Puts the server's path and the share's name together with separators: "\\BETA" and "pics"
      // give "\\BETA\pics\".
      share->SetPath(RvOSAL::RvPath((GetPath().GetFullPath() + "\\" + name.c_str() + "\\").GetString()));
      share->SetParent(this);
      push_back(share);
    }
    return true;
  }

 private:
  std::vector<std::string> m_shares;
};

// Stands in for a workgroup with two fixed servers. It can be told not to answer, and it counts
// its listings, so a test can tell a fresh listing from rows that merely stayed.
class MadeDomain : public RvNetDomain {
 public:
  explicit MadeDomain(const char* name) {
    const NETRESOURCE record{RESOURCE_GLOBALNET,
                             RESOURCETYPE_ANY,
                             RESOURCEDISPLAYTYPE_DOMAIN,
                             RESOURCEUSAGE_CONTAINER,
                             nullptr,
                             const_cast<LPSTR>(name),
                             nullptr,
                             nullptr};
    SetResource(&record);
  }
  bool Enumerate() override {
    // Counted before anything else, so that a listing that fails counts as well.
    ++enumerations;
    ClearChildren();
    // The children are already cleared here: a domain that does not answer ends up empty and does
    // not keep its former servers.
    if (!answers) return false;
    for (const char* name : {"\\\\ALPHA", "\\\\BETA"}) {
      // The shares are given as "pics", "music", yet the tests expect "music" first, which shows
      // that the list sorts its rows and does not take them as they come.
      auto* server = new MadeServer(name, {"pics", "music"});
      server->AddRef();
      server->SetParent(this);
      push_back(server);
    }
    return true;
  }
  bool answers = true;
  int enumerations = 0;
};

// A workgroup whose hosts take their time: its listing waits until the
// test lets it go (or ten seconds pass).
class SlowDomain : public MadeDomain {
 public:
  using MadeDomain::MadeDomain;
  // The gate may only be closed once no listing waits on it; the test releases the domain after
  // the browse has returned.
  ~SlowDomain() override { CloseHandle(gate); }
  bool Enumerate() override {
    // The thread is noted for the test to compare with its own, as proof that the listing did not
    // run on the list's thread.
    thread = GetCurrentThreadId();
    // The time limit keeps the test from hanging if nobody opens the gate. It then ends with
    // waitedOut set and fails on that.
    waitedOut = WaitForSingleObject(gate, 10000) != WAIT_OBJECT_0;
    return MadeDomain::Enumerate();
  }
  // A manual-reset event that starts closed: once set it stays open, so it does not matter whether
  // the gate is opened before or after the wait begins.
  HANDLE gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD thread = 0;
  bool waitedOut = false;
};

// While the listing waits, the list's thread handles this window's
// timer: it notes whether the list's progress box is up and lets the
// listing go.
struct WhileListing {
  SlowDomain* domain = nullptr;
  CExplorerListBox* list = nullptr;
  bool handled = false;
  bool boxShown = false;
  bool browseRefused = false;
};
// The window procedure has no other way to reach the test's data. It is set only around the
// browse; at other times the procedure passes its messages on.
WhileListing* g_whileListing = nullptr;

LRESULT CALLBACK WhileListingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER || !g_whileListing) return DefWindowProc(window, message, wParam, lParam);
  // A timer goes on firing until it is killed, and the checks must run once only.
  KillTimer(window, wParam);
  WhileListing& w = *g_whileListing;
  w.handled = true;
  // The box may not exist at this moment, so the pointer is tested before its window is asked.
  w.boxShown = w.list->GetProgressBox() && w.list->GetProgressBox()->IsWindowVisible();
  // A second browse while the first waits leaves the rows alone.
  w.browseRefused = !w.list->BrowseNetworkContainer(w.domain, nullptr, TRUE);
  // Opened last, so that both checks above are made while the first listing is still waiting.
  SetEvent(w.domain->gate);
  return 0;
}

// Builds a network that lives in files: shares stored in the connection manager's list and shares
// mounted in a table. The manager reads its list once, so SetUp closes it, writes the list and
// only then lets a test ask for it. Describe turns rows into short texts such as "share
// \\nas\photos\", by which the tests compare and find them.
class ExplorerNetworkTest : public ::testing::Test {
 protected:
  ExplorerNetworkTest()
      : home_("HOME", (dir_.path() / "home").string()),
        config_("XDG_CONFIG_HOME", (dir_.path() / "config").string()),
        data_("XDG_DATA_HOME", (dir_.path() / "data").string()) {}

  void SetUp() override {
    for (const char* folder : {"home", "config", "data", "mnt/photos/Holiday", "mnt/scans", "local/Sub"})
      fs::create_directories(dir_.path() / folder);
    // The mount table is in place before any list is made, so the mounted shares are known from
    // the first listing on.
    Mount();
    // No share of the test may wait long for a network that is not there.
    SetNetworkConnectTimeout(2000);
    // The manager reads its list once; each test starts from its own.
    if (CUNCConnectionMgr::HasInstance()) CUNCConnectionMgr::GetInstance()->OnApplicationClosing();
    // One share is stored without a login and is also in the mount table; the other is stored
    // only, with a login. Together with "\\fs\scans", which is only mounted, this covers the three
    // ways into the root.
    WriteShares({{"\\\\nas\\photos\\", "", ""}, {"\\\\srv\\docs\\", "ann", "pass-word-7"}});
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    SetBrowserMainWindow(&window_);
    ShowParentEntry(0);
  }
  void TearDown() override {
    // The lists go first, while the main window, the owner, the manager and the network root they
    // may use are still there.
    for (CExplorerListBox* list : lists_) {
      if (list->GetSafeHwnd()) list->DestroyWindow();
      list->Release();
    }
    lists_.clear();
    SetBrowserMainWindow(nullptr);
    owner_.DestroyWindow();
    ShowParentEntry(0);
    // Closed here too, so that shares a test added or removed do not reach the next one through
    // the manager's memory.
    if (CUNCConnectionMgr::HasInstance()) CUNCConnectionMgr::GetInstance()->OnApplicationClosing();
    DestroyNetworkRootHolder();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    platform::DriveMap::Instance().SetSource({});
  }

  void Mount() {
    const std::string root = dir_.path().string();
    // "//nas/photos" in the table is "\\nas\photos\" to the lists. The mount points are ordinary
    // folders of the test, so what a share holds is whatever SetUp put there.
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n//nas/photos " + root + "/mnt/photos cifs rw 0 0\n//fs/scans " +
                             root + "/mnt/scans cifs rw 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    platform::DriveMap::Instance().Invalidate();
  }
  struct Share {
    const char* path;
    const char* user;
    const char* password;
  };
  static void WriteShares(const std::vector<Share>& shares) {
    RvOSAL::RvPath path;
    GetConfigurationManager()->GetDataFilePath(path, "UNCPath.ini", CConfigurationManager::kItemFileOrEmpty);
    // A failed ASSERT leaves this function only and not the SetUp that called it; the test is
    // marked as failed but goes on.
    ASSERT_FALSE(path.IsEmpty());
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(path.GetFullPathString()));
    // Writing a null key drops the whole section. Ten are cleared, so that a shorter list leaves
    // no shares of a longer one behind.
    for (int i = 0; i < 10; ++i) ini.WriteString(("path" + std::to_string(i)).c_str(), nullptr, nullptr);
    ini.WriteInt("Common", "Count", static_cast<int>(shares.size()));
    for (size_t i = 0; i < shares.size(); ++i) {
      const std::string section = "path" + std::to_string(i);
      // Path, user and password are all stored in encoded form, as the manager expects to find
      // them.
      ini.WriteString(section.c_str(), "UNCShare", EncodeStoredText(shares[i].path).c_str());
      ini.WriteString(section.c_str(), "User", EncodeStoredText(shares[i].user).c_str());
      ini.WriteString(section.c_str(), "Pass", EncodeStoredText(shares[i].password).c_str());
    }
    // The file has to be complete on disk before the manager reads it, and it does so once.
    ini.Flush();
  }
  // Sets and saves the value but tells no listener. The settings test depends on that: it calls
  // NotifyListeners itself when a list is to hear of the change.
  static void ShowParentEntry(int on) {
    CRegEnum<int>& setting = CExplorerListBox::ShowParentItemSetting();
    setting.SetValue(on);
    setting.Save();
  }
  // The type can be given, so that the desktop tree is made and cleaned up by the same code; it
  // has to derive from CExplorerListBox to fit into lists_.
  template <class List = CExplorerListBox>
  List* Make(UINT id = kListId) {
    auto* list = new List;
    list->AddRef();
    lists_.push_back(list);
    EXPECT_EQ(list->CreateWithView(&owner_, id, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    return list;
  }
  // A row as its kind and what it stands for.
  static std::string Describe(CRV_RVTLCViewItem* item) {
    // Network rows are named by their place and the others by the path of their record. The kinds
    // are tried in turn and the first that fits names the row; a missing place or record gives an
    // empty name and does not crash.
    if (auto* network = dynamic_cast<CNetworkListboxItem*>(item))
      return "net " + std::string(network->GetNetItem() ? network->GetNetItem()->GetRemoteName().GetString() : "");
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    const std::string path = record ? record->GetPath() : "";
    if (dynamic_cast<CUNCShareListboxItem*>(item)) return "share " + path;
    if (dynamic_cast<CUNCRootListboxItem*>(item)) return "root " + path;
    return "row " + path;
  }
  // Takes the children directly below the node, or the top level if the node is null, in the order
  // shown. What lies deeper is not listed.
  static Lines Rows(CExplorerListBox* list, CRV_RVTLCViewItem* node = nullptr) {
    Lines out;
    for (CRV_RVTLCViewItem* c = list->GetFirstChildItem(node); c; c = list->GetNextSiblingItem(c))
      out.push_back(Describe(c));
    return out;
  }
  // Compares kind and path together, so a plain folder row with a share's path does not count as
  // that share. Null means no such row, which the tests also use to show that one has gone.
  static CRV_RVTLCViewItem* Find(CExplorerListBox* list, const std::string& what, CRV_RVTLCViewItem* node = nullptr) {
    for (CRV_RVTLCViewItem* c = list->GetFirstChildItem(node); c; c = list->GetNextSiblingItem(c))
      if (Describe(c) == what) return c;
    return nullptr;
  }
  static void Select(CExplorerListBox* list, CRV_RVTLCViewItem* item) {
    list->SelectAll(false);
    list->SelectItem(item, true, false);
  }
  static std::string StateText(CExplorerListBox* list) {
    CBrowseFileInfo* state = list->GetBrowseFileInfo();
    if (!state) return "<none>";
    const char* kind = dynamic_cast<CBFINetwork*>(state) ? "network " : "simple ";
    return kind + std::string(state->GetDisplayText());
  }
  static std::string UpText(CExplorerListBox* list) {
    CBrowseFileInfo* up = list->GetUpTarget();
    if (auto* simple = dynamic_cast<CBFISimple*>(up)) return "simple " + std::string(simple->GetPath());
    if (auto* network = dynamic_cast<CBFINetwork*>(up))
      return "network " + std::string(network->GetPlace() ? network->GetPlace()->GetRemoteName().GetString() : "");
    return "<none>";
  }
  // Asks the manager and not the file, so it shows what the program works with at that moment.
  static std::vector<std::string> StoredPaths() {
    std::vector<std::string> out;
    for (const CUNCServerConnection& share : CUNCConnectionMgr::GetInstance()->GetShareList())
      out.emplace_back(share.GetSharePath().GetFullPathString().GetString());
    return out;
  }

  lumira::test::TempDir dir_;
  ScopedEnv home_;
  ScopedEnv config_;
  ScopedEnv data_;
  NetworkMainWindow window_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  std::vector<CExplorerListBox*> lists_;
};

// The shares sort by path whatever their source: the first is only mounted, the second stored and
// mounted, the third only stored. The neighbourhood's entry follows them.
const Lines kRoot = {"share \\\\fs\\scans\\", "share \\\\nas\\photos\\", "share \\\\srv\\docs\\",
                     std::string("net ") + kMicrosoftNetwork};

TEST_F(ExplorerNetworkTest, TheRootListsStoredSharesMountedVolumesOnceAndTheNeighbourhood) {
  CExplorerListBox* list = Make();
  ModalBoxCloser catcher;
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  EXPECT_FALSE(catcher.shown);
  // \\nas\photos is stored and mounted: one row, with the stored login.
  EXPECT_EQ(Rows(list), kRoot);
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "UNC_ROOT\\");
  EXPECT_EQ(std::string(list->GetDisplayPath().GetString()), "Network paths");
  EXPECT_EQ(StateText(list), "simple Network paths");
  EXPECT_EQ(UpText(list), "simple DRIVELIST\\");
  // The row's record must be of the share type, since it is there that the stored login travels
  // from the manager to the list.
  auto* docs = dynamic_cast<CUNCShareFileInfo*>(
      dynamic_cast<CYVTessoItem*>(Find(list, "share \\\\srv\\docs\\"))->GetFileInfo(TRUE));
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(std::string(docs->GetConnection().GetUserName().GetString()), "ann");
  EXPECT_TRUE(docs->IsFolder());
}

TEST_F(ExplorerNetworkTest, TheDrivesEndWithOneNetworkPathsNodeThatOpensTheRoot) {
  CExplorerListBox* list = Make();
  // Listing the drives repeatedly shows that the node is not added again to one left from the
  // round before.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(list->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kDriveListOnly, nullptr, nullptr));
    const Lines rows = Rows(list);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "root UNC_ROOT\\") << round;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "root UNC_ROOT\\"), 1) << round;
  }
  CRV_RVTLCViewItem* network = Find(list, "root UNC_ROOT\\");
  EXPECT_EQ(std::string(network->GetText().GetString()), "Network paths");
  list->OpenItem(network);
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "UNC_ROOT\\");
  EXPECT_EQ(Rows(list), kRoot);

  // In the desktop tree My Computer holds it after the drives, and opening
  // it lists the root below it.
  auto* tree = Make<CDesktopTreeListBox>(CDesktopTreeListBox::kControlId);
  ASSERT_TRUE(tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr));
  CRV_RVTLCViewItem* computer = nullptr;
  // My Computer is looked for among the children of the tree's first top row, not on the top level
  // itself.
  for (CRV_RVTLCViewItem* c = tree->GetFirstChildItem(tree->GetFirstChildItem(nullptr)); c;
       c = tree->GetNextSiblingItem(c))
    if (dynamic_cast<CYVMyComputerItem*>(c)) computer = c;
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(Rows(tree, computer).back(), "root UNC_ROOT\\");
  // A drive that arrives changes the rows below My Computer, and the network node must come
  // through that neither doubled nor lost.
  tree->OnDriveChanged("D:\\", 1);
  const Lines again = Rows(tree, computer);
  EXPECT_EQ(std::count(again.begin(), again.end(), "root UNC_ROOT\\"), 1);
  CRV_RVTLCViewItem* node = Find(tree, "root UNC_ROOT\\", computer);
  tree->OpenItem(node);
  EXPECT_EQ(Rows(tree, node), kRoot);
  // Stored shares join and leave the opened node as they do the list.
  CUNCServerConnection added("\\\\new\\tree\\", nullptr, nullptr);
  // Nothing is refreshed by hand here. The tree has the root opened as a node and the list shows
  // it as its listing, so both have to act on the manager's news.
  ASSERT_TRUE(CUNCConnectionMgr::GetInstance()->AddShare(added));
  EXPECT_NE(Find(tree, "share \\\\new\\tree\\", node), nullptr);
  EXPECT_NE(Find(list, "share \\\\new\\tree\\"), nullptr);
  ASSERT_TRUE(CUNCConnectionMgr::GetInstance()->RemoveShare(CTessoPath("\\\\new\\tree\\")));
  EXPECT_EQ(Find(tree, "share \\\\new\\tree\\", node), nullptr);
  EXPECT_EQ(Find(list, "share \\\\new\\tree\\"), nullptr);
}

TEST_F(ExplorerNetworkTest, StoredSharesJoinAndLeaveTheShownRootAtOnce) {
  CExplorerListBox* list = Make();
  CUNCConnectionMgr* manager = CUNCConnectionMgr::GetInstance();
  // The steps build on each other: the second removes what the first stored. The share of the
  // third stays stored without a row and is looked for at the end.
  const struct {
    const char* what;
    const char* where;
    const char* add;
    const char* remove;
    bool rowShown;
  } steps[] = {
      {"a share stored while the root is shown gets its row", "UNC_ROOT\\", "\\\\new\\one\\", nullptr, true},
      {"and loses it when forgotten", "UNC_ROOT\\", nullptr, "\\\\new\\one\\", false},
      {"elsewhere nothing is added", "DRIVELIST\\", "\\\\new\\two\\", nullptr, false},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(list->ChangeDirectory(CTessoPath(s.where), CExplorerListBox::kFolderListing, nullptr, nullptr));
    const char* path = s.add ? s.add : s.remove;
    if (s.add) {
      CUNCServerConnection share(s.add, nullptr, nullptr);
      ASSERT_TRUE(manager->AddShare(share));
    } else {
      ASSERT_TRUE(manager->RemoveShare(CTessoPath(s.remove)));
    }
    // Checked right after the manager's call, without listing again, so the row must have come or
    // gone with the news itself.
    EXPECT_EQ(Find(list, std::string("share ") + path) != nullptr, s.rowShown) << s.what;
  }
  // The root lists the share stored meanwhile.
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  EXPECT_NE(Find(list, "share \\\\new\\two\\"), nullptr);
}

TEST_F(ExplorerNetworkTest, TheShareCommandsActOnTheSelectedShareRowOnly) {
  // Has to be registered before a command that edits a share, and stays so through the whole test,
  // so that the captions collected at the end cover all commands.
  ShareDialog dialog;
  CExplorerListBox* list = Make();
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));

  // Editing a stored share: the dialog shows it and the row and the list
  // take the edited path.
  dialog.answer = "\\\\srv\\archive\\";
  Select(list, Find(list, "share \\\\srv\\docs\\"));
  EXPECT_TRUE(list->EditNetworkPath());
  EXPECT_EQ(dialog.captions, std::vector<UINT>{CUNCConnectionMgr::kEditConnectionCaption});
  EXPECT_NE(Find(list, "share \\\\srv\\archive\\"), nullptr);
  // The edited path takes the place of the old one; it is not stored as a further share, and the
  // other share is left alone.
  EXPECT_EQ(StoredPaths(), (std::vector<std::string>{"\\\\nas\\photos\\", "\\\\srv\\archive\\"}));

  // Removing it forgets it, and its row goes with the manager's news.
  Select(list, Find(list, "share \\\\srv\\archive\\"));
  {
    ModalBoxCloser catcher;
    EXPECT_TRUE(list->RemoveNetworkPath());
    // Removing a stored share goes through without a message, in contrast to the hint for a wrong
    // row below.
    EXPECT_FALSE(catcher.shown);
  }
  EXPECT_EQ(StoredPaths(), std::vector<std::string>{"\\\\nas\\photos\\"});
  EXPECT_EQ(Find(list, "share \\\\srv\\archive\\"), nullptr);

  // A network row is no stored share: the hint, and nothing forgotten.
  Select(list, Find(list, std::string("net ") + kMicrosoftNetwork));
  ModalBoxCloser catcher;
  EXPECT_FALSE(list->RemoveNetworkPath());
  EXPECT_TRUE(catcher.shown) << "the hint";
  // Refused before a dialog opens: the captions still hold the single entry from the first edit.
  EXPECT_FALSE(list->EditNetworkPath());
  EXPECT_EQ(StoredPaths(), std::vector<std::string>{"\\\\nas\\photos\\"});
  EXPECT_EQ(dialog.captions.size(), 1u);
}

TEST_F(ExplorerNetworkTest, TheNetworkCommandsAreOfferedWhereTheyApply) {
  CExplorerListBox* list = Make();
  constexpr int kGrey = CExplorerListBox::kCommandGrayed, kOn = CExplorerListBox::kCommandEnabled;
  const struct {
    const char* what;
    const char* where;
    const char* caret;
    int add, remove, update;
  } cases[] = {
      {"the root, nothing chosen", "UNC_ROOT\\", nullptr, kOn, kGrey, kGrey},
      {"the root with a share row as caret", "UNC_ROOT\\", "share \\\\srv\\docs\\", kOn, kOn, kGrey},
      {"the drive list", "DRIVELIST\\", nullptr, kGrey, kGrey, kGrey},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(list->ChangeDirectory(CTessoPath(c.where), CExplorerListBox::kFolderListing, nullptr, nullptr));
    if (c.caret) {
      Select(list, Find(list, c.caret));
      // The commands depend on the caret row, so it is set as well as the selection.
      list->SetCaret(Find(list, c.caret));
    }
    int states[CFilesListbox::kCommandCount] = {};
    list->GetCommandStates(states, kGrey);
    EXPECT_EQ(states[CFilesListbox::addNetworkPath], c.add) << c.what;
    EXPECT_EQ(states[CFilesListbox::removeNetworkPath], c.remove) << c.what;
    // Editing is expected exactly where removing is, as both need a stored share to act on.
    EXPECT_EQ(states[CFilesListbox::editNetworkPath], c.remove) << c.what;
    EXPECT_EQ(states[CFilesListbox::updateNetwork], c.update) << c.what;
  }
  // A listing of network rows offers to list them anew.
  auto* domain = new MadeDomain("WORKGROUP");
  domain->AddRef();
  ASSERT_TRUE(list->BrowseNetworkContainer(domain, nullptr, TRUE));
  int states[CFilesListbox::kCommandCount] = {};
  list->GetCommandStates(states, kGrey);
  EXPECT_EQ(states[CFilesListbox::updateNetwork], kOn);
  // The servers are let go before the domain, as each was given the domain as its parent.
  domain->ClearChildren();
  domain->Release();
}

TEST_F(ExplorerNetworkTest, ADomainListsItsServersAndAServerItsSharesAndUpLeadsBack) {
  CExplorerListBox* list = Make();
  RvNetworkRoot* root = nullptr;
  // GetRoot hands out a reference, which the test gives back at its end.
  ASSERT_TRUE(GetNetworkRootHolder()->GetRoot(&root));
  auto* domain = new MadeDomain("WORKGROUP");
  domain->AddRef();
  // Without a parent there would be no way up from the domain. The chain is "\\BETA", then
  // WORKGROUP, then the network root.
  domain->SetParent(root);

  ASSERT_TRUE(list->BrowseNetworkContainer(domain, nullptr, TRUE));
  EXPECT_EQ(Rows(list), (Lines{"net \\\\ALPHA", "net \\\\BETA"}));
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "WORKGROUP");
  EXPECT_EQ(StateText(list), "network WORKGROUP");
  EXPECT_EQ(UpText(list), "network ");  // the root has no name

  // Opening a server row lists its shares as share rows that open as folders.
  list->OpenItem(Find(list, "net \\\\BETA"));
  EXPECT_EQ(Rows(list), (Lines{"share \\\\BETA\\music\\", "share \\\\BETA\\pics\\"}));
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "\\\\BETA");
  EXPECT_EQ(StateText(list), "network \\\\BETA");
  EXPECT_EQ(UpText(list), "network WORKGROUP");
  EXPECT_TRUE(dynamic_cast<CYVTessoItem*>(Find(list, "share \\\\BETA\\pics\\"))->IsFolder());

  // Up: back to the domain, then to the network root.
  list->GoUp();
  EXPECT_EQ(Rows(list), (Lines{"net \\\\ALPHA", "net \\\\BETA"}));
  EXPECT_EQ(StateText(list), "network WORKGROUP");
  list->GoUp();
  // The network root is not shown as a container of its own. Going up to it leads to "Network
  // paths", with the stored and mounted shares beside the neighbourhood.
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "UNC_ROOT\\");
  EXPECT_EQ(Rows(list), kRoot);

  domain->ClearChildren();
  domain->Release();
  root->Release();
}

TEST_F(ExplorerNetworkTest, ASlowWorkgroupIsListedOnAWorkerWhileTheWindowAnswers) {
  CExplorerListBox* list = Make();
  auto* domain = new SlowDomain("WORKGROUP");
  domain->AddRef();
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &WhileListingProc;
  c.lpszClassName = "LumiraWhileListing";
  RegisterClassEx(&c);
  // The window belongs to the test's thread, the one that will browse, so its timer can only be
  // handled if that thread keeps handling messages while it waits.
  HWND window = CreateWindowEx(0, c.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  WhileListing w;
  w.domain = domain;
  w.list = list;
  // Set before the timer is started, as the procedure ignores a timer that finds it null.
  g_whileListing = &w;
  // Due once the box is up.
  SetTimer(window, 1, 1300, nullptr);

  // Returns only once the listing is complete, so the domain's and the window's notes can be read
  // afterwards without locking.
  EXPECT_TRUE(list->BrowseNetworkContainer(domain, nullptr, TRUE));
  // Cleared at once, since it points to a local variable and the window lives on for a while.
  g_whileListing = nullptr;
  EXPECT_TRUE(w.handled) << "the list's thread handled its messages while the workgroup was listed";
  // False means that the timer opened the gate. Otherwise the listing would have gone on by itself
  // after ten seconds, with the window unanswered all that time.
  EXPECT_FALSE(domain->waitedOut);
  EXPECT_NE(domain->thread, GetCurrentThreadId()) << "listed on a worker";
  EXPECT_TRUE(w.boxShown) << "a slow listing shows the list's progress box";
  EXPECT_TRUE(w.browseRefused);
  EXPECT_EQ(list->GetProgressBox(), nullptr) << "the box is gone with the listing";
  EXPECT_EQ(Rows(list), (Lines{"net \\\\ALPHA", "net \\\\BETA"}));
  EXPECT_EQ(StateText(list), "network WORKGROUP");
  DestroyWindow(window);
  domain->ClearChildren();
  domain->Release();
}

TEST_F(ExplorerNetworkTest, AContainerThatCannotBeListedChangesNoState) {
  CExplorerListBox* list = Make();
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  auto* domain = new MadeDomain("SILENT");
  domain->AddRef();
  domain->answers = false;
  // Asking to clear decides about the rows alone; path, state and the way up stay in both cases.
  // The case that keeps the rows must run first, as the other leaves none to keep.
  const struct {
    BOOL clear;
    Lines rows;
  } cases[] = {{FALSE, kRoot}, {TRUE, {}}};
  for (const auto& c : cases) {
    EXPECT_FALSE(list->BrowseNetworkContainer(domain, nullptr, c.clear));
    EXPECT_EQ(Rows(list), c.rows) << "clear " << c.clear;
    EXPECT_EQ(std::string(list->GetCurrentPathText()), "UNC_ROOT\\");
    EXPECT_EQ(StateText(list), "simple Network paths");
    EXPECT_EQ(UpText(list), "simple DRIVELIST\\");
  }
  domain->Release();
}

TEST_F(ExplorerNetworkTest, UpdateNetworkListsTheContainerOfANetworkRowAgain) {
  CExplorerListBox* list = Make();
  auto* domain = new MadeDomain("WORKGROUP");
  domain->AddRef();
  ASSERT_TRUE(list->BrowseNetworkContainer(domain, nullptr, TRUE));
  // The count is taken as the starting point, since the rows look the same before and after a new
  // listing and only the count shows that one took place.
  ASSERT_EQ(domain->enumerations, 1);
  Select(list, Find(list, "net \\\\ALPHA"));
  // It is the domain that is listed again, the container the selected row stands in, and not the
  // server of the row.
  list->UpdateNetwork();
  EXPECT_EQ(domain->enumerations, 2);
  EXPECT_EQ(Rows(list), (Lines{"net \\\\ALPHA", "net \\\\BETA"}));

  // Without a network row it does nothing.
  list->OpenItem(Find(list, "net \\\\ALPHA"));
  const Lines shares = Rows(list);
  list->UpdateNetwork();
  EXPECT_EQ(Rows(list), shares);
  // Neither opening the server nor the idle command asked the domain again.
  EXPECT_EQ(domain->enumerations, 2);
  domain->ClearChildren();
  domain->Release();
}

TEST_F(ExplorerNetworkTest, AShareThatCannotBeReachedFailsWithTheConnectionMessage) {
  ShareDialog dialog;
  CExplorerListBox* list = Make();
  // One share is stored with a login and the other is unknown to the manager. Neither is in the
  // mount table, so both need a connection that cannot be made.
  const struct { const char* path; } cases[] = {{"\\\\srv\\docs\\"}, {"\\\\nowhere\\x\\"}};
  for (const auto& c : cases) {
    // The root is listed again for each case, so that there is a state to lose.
    ASSERT_TRUE(list->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
    ModalBoxCloser catcher;
    EXPECT_FALSE(list->ChangeDirectory(CTessoPath(c.path), CExplorerListBox::kFolderListing, nullptr, nullptr));
    // Unlike a container that cannot be listed, a share that cannot be reached leaves the list
    // with no state at all.
    EXPECT_EQ(list->GetBrowseFileInfo(), nullptr) << c.path;
    EXPECT_TRUE(catcher.shown) << "the connection message for " << c.path;
  }
  // Nothing refused a log-on, so no login was asked for, and the stored
  // password went nowhere.
  EXPECT_TRUE(dialog.captions.empty());
  EXPECT_TRUE(dialog.shownPasswords.empty());
}

TEST_F(ExplorerNetworkTest, AMountedShareOpensAsAFolderAndUpLeadsToTheDrives) {
  CExplorerListBox* list = Make();
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath("UNC_ROOT\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  ModalBoxCloser catcher;
  list->OpenItem(Find(list, "share \\\\nas\\photos\\"));
  EXPECT_FALSE(catcher.shown);
  // The share keeps its network path although its files are read through the mount point. The row
  // below it is "Holiday", the folder SetUp made there.
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "\\\\nas\\photos\\");
  EXPECT_EQ(Rows(list), Lines{"row \\\\nas\\photos\\Holiday\\"});
  // Up from a share's top folder leads to the drive list and not to the root from which it was
  // opened.
  EXPECT_EQ(UpText(list), "simple DRIVELIST\\");
}

TEST_F(ExplorerNetworkTest, TheListFollowsTheSettingsItListensTo) {
  CExplorerListBox* list = Make();
  const std::string local = platform::ToDrivePath((dir_.path() / "local").string()) + "\\";
  ASSERT_TRUE(list->ChangeDirectory(CTessoPath(local.c_str()), CExplorerListBox::kFolderListing, nullptr, nullptr));
  const std::string sub = "row " + local + "Sub\\";
  // The row expected for the parent entry names the folder above, the test folder itself, and not
  // "[..]".
  const std::string parent = "row " + platform::ToDrivePath(dir_.path().string()) + "\\";
  // Told or not makes the difference: the first two steps store the same value, and only the
  // second may bring the parent row.
  const struct {
    int value;
    bool told;
    Lines rows;
  } steps[] = {
      {1, false, {sub}},  // stored, but nobody told: the listing stays
      {1, true, {sub, parent}},
      {0, true, {sub}},
  };
  CRegEnum<int>& setting = CExplorerListBox::ShowParentItemSetting();
  for (const auto& s : steps) {
    ShowParentEntry(s.value);
    if (s.told) setting.NotifyListeners(setting);
    EXPECT_EQ(Rows(list), s.rows) << s.value << " told " << s.told;
  }
  // A list that is gone hears nothing more.
  list->DestroyWindow();
  ShowParentEntry(1);
  setting.NotifyListeners(setting);
}

TEST(CBFINetwork, ShowsThePlacePathAndCutsLongTexts) {
  auto* server = new MadeServer("\\\\HOST", {});
  server->AddRef();
  auto* state = new CBFINetwork(2950, server);
  state->AddRef();
  EXPECT_STREQ(state->GetDisplayText(), "\\\\HOST");
  EXPECT_EQ(state->GetListId(), 2950);
  EXPECT_EQ(state->GetPlace(), server);
  // 128 characters are kept whole and 200 are cut to 128, so the limit itself still fits.
  const struct {
    std::string text;
    size_t length;
  } cases[] = {{std::string(128, 'a'), 128}, {std::string(200, 'b'), 128}, {"short", 5}};
  for (const auto& c : cases) {
    state->SetDisplayText(c.text.c_str());
    EXPECT_EQ(std::string(state->GetDisplayText()).size(), c.length);
  }
  auto* same = new CBFINetwork(2950, server);
  same->AddRef();
  // The loop left the text "short" in the first state, so the two differ in case only.
  same->SetDisplayText("SHORT");
  EXPECT_TRUE(state->IsSame(same)) << "same list and text, ignoring case";
  // Both states must be gone before the server's last reference is given back; a count of 0 then
  // shows that each returned what it took.
  same->Release();
  state->Release();
  // The state held the place to the end.
  EXPECT_EQ(server->Release(), 0);
}

// A server listing through the client reads the client's configuration
// once per process: one server for the suite, under a home of its own.
class ExplorerSambaTest : public ExplorerNetworkTest {
 protected:
  // Runs before the first fixture is made. HOME is changed first, so that the client's
  // configuration made along with the server ends up in the suite's folder. Without the program no
  // server is made, and the test then ends at its requirement.
  static void SetUpTestSuite() {
    home = new lumira::test::TempDir;
    setenv("HOME", home->path().c_str(), 1);
    if (!lumira::test::PrivateSambaServer::Program().empty()) server = new lumira::test::PrivateSambaServer();
  }
  static void TearDownTestSuite() {
    // The server goes before the folder that holds its configuration.
    delete server;
    server = nullptr;
    delete home;
    home = nullptr;
  }
  // The fixture's home gets the client's configuration of the suite.
  void SetUp() override {
    // The base has to run first, as it creates the folder that HOME names by now. The suite's
    // ".smb" is then copied into it, so the client finds the same configuration under the test's
    // own home.
    ExplorerNetworkTest::SetUp();
    if (home) fs::copy(home->path() / ".smb", fs::path(std::getenv("HOME")) / ".smb", fs::copy_options::recursive);
  }

  // Static, as the server and its home are shared by the tests of the suite; null means there is
  // none.
  static inline lumira::test::PrivateSambaServer* server = nullptr;
  static inline lumira::test::TempDir* home = nullptr;
};

TEST_F(ExplorerSambaTest, AServerOfTheNetworkListsItsDiskShares) {
  LUMIRA_REQUIRE_TOOL(server != nullptr, "Samba's smbd");
  // Starting the server does not mean that it answers yet; listing too early would fail for want
  // of a connection. The log is printed to show why it did not come up.
  ASSERT_TRUE(server->WaitUntilServing()) << server->Log();
  CExplorerListBox* list = Make();
  RvNetworkRoot* root = nullptr;
  ASSERT_TRUE(GetNetworkRootHolder()->GetRoot(&root));
  // A real server object and not a made one, so its shares come over the network from the test's
  // own server.
  auto* host = new RvNetServer();
  host->AddRef();
  const NETRESOURCE record{RESOURCE_GLOBALNET,
                           RESOURCETYPE_ANY,
                           RESOURCEDISPLAYTYPE_SERVER,
                           RESOURCEUSAGE_CONTAINER,
                           nullptr,
                           const_cast<LPSTR>("\\\\127.0.0.1"),
                           nullptr,
                           const_cast<LPSTR>(kMicrosoftNetwork)};
  host->SetResource(&record);
  // The parent gives the way up that GoUp takes at the end of the test.
  host->SetParent(root);
  host->SetPath(RvOSAL::RvPath("\\\\127.0.0.1"));
  ASSERT_TRUE(list->BrowseNetworkContainer(host, nullptr, TRUE));
  EXPECT_EQ(Rows(list), (Lines{"share \\\\127.0.0.1\\disk1\\", "share \\\\127.0.0.1\\disk2\\"}));
  EXPECT_EQ(StateText(list), "network \\\\127.0.0.1");
  // The server's container is the network root: up leads to "Network paths".
  list->GoUp();
  EXPECT_EQ(std::string(list->GetCurrentPathText()), "UNC_ROOT\\");
  // The shares are let go before the host, and the host before the root that is its parent.
  host->ClearChildren();
  host->Release();
  root->Release();
}

}  // namespace
