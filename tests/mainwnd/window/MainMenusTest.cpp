// The menu bar's menus are loaded from the program's menu resources and
// fitted to the state: the builders take out what this program has no
// place for, put sub-menus where their placeholders stand, grey what no
// handler serves and leave no separator first, last or doubled.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/window/CMainMenus.h"
#include "mainwnd/window/CMainWindowDesignerHooks.h"
#include "mainwnd/window/IOnlineCommands.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

constexpr UINT kFile = 6426, kDatabase = 5323, kSecurity = 5324, kWindow = 5327, kServices = 5325, kHelp = 5334;
constexpr UINT kMissing = static_cast<UINT>(-1);

class MainMenus : public MainWindow {
 protected:
  void Fill(UINT button, CRV_Menu& menu) { window_->GetDesignerHooks().OnFillMenu(nullptr, button, &menu, nullptr); }
  // The sub-menu at the top level that holds `command`, or null.
  static HMENU SubmenuWith(CRV_Menu& menu, UINT command) {
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (HMENU sub = ::GetSubMenu(menu.m_hMenu, i); sub && ::GetMenuState(sub, command, MF_BYCOMMAND) != kMissing)
        return sub;
    return nullptr;
  }
  // The top-level position of a plain command, or -1.
  static int PositionOfCommand(CRV_Menu& menu, UINT command) {
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (!::GetSubMenu(menu.m_hMenu, i) && ::GetMenuItemID(menu.m_hMenu, i) == command) return i;
    return -1;
  }
  static std::string TitleOf(CRV_Menu& menu, HMENU sub) {
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
      if (::GetSubMenu(menu.m_hMenu, i) == sub) {
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        return text.GetString();
      }
    return {};
  }
};

TEST_F(MainMenus, EachBuilderTakesOutWhatItHasNoPlaceForAndGreysWhatNoHandlerServes) {
  Open();
  enum class State { kAbsent, kLive, kGreyed };
  const struct {
    UINT button;
    UINT command;
    State state;
    const char* what;
  } rows[] = {
      {kFile, 34070, State::kAbsent, "the database build"},
      {kFile, 32600, State::kAbsent, "the second database build"},
      {kFile, 35274, State::kAbsent, "the placeholder"},
      {kFile, 32858, State::kAbsent, "the companion print program, not installed"},
      {kFile, 35012, State::kAbsent, "the scan placeholder gave way to the scan sub-menu"},
      {kFile, 35039, State::kLive, "new folder"},
      {kFile, 35184, State::kLive, "the options"},
      {kFile, 35298, State::kLive, "the advanced mode"},
      {kDatabase, 34088, State::kAbsent, "close all"},
      {kDatabase, 34089, State::kAbsent, "open all"},
      {kDatabase, 32684, State::kAbsent, "the music library import"},
      {kDatabase, 34121, State::kLive, "the statistics"},
      {kDatabase, 34070, State::kLive, "the search for media files, which adds folders"},
      {kSecurity, 35151, State::kLive, "the password archive"},
      {kSecurity, 35152, State::kLive, "its unpacking"},
      {kSecurity, 35155, State::kLive, "the import backups"},
      {kSecurity, 35137, State::kGreyed, "the backup disc: no handler here"},
      {kWindow, 34220, State::kAbsent, "the playlist"},
      {kWindow, 34221, State::kAbsent, "the explorer"},
      {kWindow, 35097, State::kAbsent, "folder details: no database list with details"},
      {kWindow, 34228, State::kLive, "always on top"},
      {kHelp, 32721, State::kAbsent, "the memory trace"},
      {kHelp, 35046, State::kAbsent, "the link placeholder"},
      {kHelp, 32655, State::kAbsent, "online workshops, not configured"},
      {kHelp, 35276, State::kAbsent, "the creation logo, not installed"},
      {kHelp, 32699, State::kAbsent, "screen transfer: no host side"},
      {kServices, 35063, State::kAbsent, "the online album: no online service"},
      {kServices, 35062, State::kAbsent, "the print service"},
      {kServices, 35095, State::kAbsent, "the overview"},
      {kServices, CMenuLinks::kServiceLinksPlaceholder, State::kAbsent, "the links placeholder"},
      {kServices, 32696, State::kGreyed, "asking the community online: no online service"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_Menu menu;
    Fill(row.button, menu);
    ASSERT_GT(menu.GetMenuItemCount(), 0u) << row.button << " loaded nothing";
    const UINT state = menu.GetMenuState(row.command, MF_BYCOMMAND);
    if (row.state == State::kAbsent) {
      EXPECT_EQ(state, kMissing) << row.command;
      continue;
    }
    ASSERT_NE(state, kMissing) << row.command;
    EXPECT_EQ((state & MF_GRAYED) != 0, row.state == State::kGreyed) << row.command;
  }
}

// The Database menu's command that takes the shown folder (and its
// categories) out of the database says so: it never reads as adding.
TEST_F(MainMenus, TheDatabaseMenuNamesTheFolderExclusionByWhatItDoes) {
  Open();
  CRV_Menu menu;
  Fill(kDatabase, menu);
  CString text;
  ASSERT_GT(menu.GetMenuString(32650, text, MF_BYCOMMAND), 0);
  const std::string label = text.GetString();
  EXPECT_NE(label.find("Exclude"), std::string::npos) << label;
  EXPECT_EQ(label.find("Add"), std::string::npos) << label;
}

TEST_F(MainMenus, NoMenuStartsEndsOrDoublesASeparator) {
  Open();
  for (UINT button : {kFile, kDatabase, kSecurity, kWindow, kServices, kHelp}) {
    CRV_Menu menu;
    Fill(button, menu);
    const int count = static_cast<int>(menu.GetMenuItemCount());
    ASSERT_GT(count, 0) << button;
    bool previousSeparator = true;
    for (int i = 0; i < count; ++i) {
      // A sub-menu's state carries its item count in the upper byte.
      const bool separator = !::GetSubMenu(menu.m_hMenu, i) &&
                             (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
      EXPECT_FALSE(separator && previousSeparator) << button << ": separator at " << i;
      previousSeparator = separator;
    }
    EXPECT_FALSE(previousSeparator) << button << " ends with a separator";
  }
}

// The File menu's placeholders hold the burner's sub-menu and the backup
// copy (the Security menu's items), each under its own title.
TEST_F(MainMenus, TheFileMenuHoldsTheBurnerAndTheBackupCopy) {
  Open();
  CRV_Menu menu;
  Fill(kFile, menu);
  const HMENU burner = SubmenuWith(menu, 32856);
  ASSERT_NE(burner, nullptr);
  EXPECT_EQ(TitleOf(menu, burner), "CD/DVD burner");
  EXPECT_NE(::GetMenuState(burner, 32857, MF_BYCOMMAND), kMissing);
  const HMENU backup = SubmenuWith(menu, 35151);
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(TitleOf(menu, backup), "Backup copy");
  EXPECT_EQ(::GetMenuState(backup, 35151, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu.GetMenuState(35021, MF_BYCOMMAND), kMissing) << "the placeholder went";
  EXPECT_EQ(menu.GetMenuState(32609, MF_BYCOMMAND), kMissing) << "the placeholder went";
}

class MainMenusAlbumPlaylist : public ISetupPlaylist {
 public:
  int GetListId() const override { return CTessoMain::kAlbumList; }
  BOOL GetRepeat() const override { return FALSE; }
  void SetRepeat(BOOL) override {}
  BOOL GetShuffle() const override { return FALSE; }
  void SetShuffle(BOOL) override {}
};

class MainMenusPlayback : public IPlaybackServices {
 public:
  MainMenusPlayback() { SetPlaybackServices(this); }
  ~MainMenusPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override {
    return std::make_unique<MainMenusAlbumPlaylist>();
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
};

// The File menu saves the album only while there is one being put
// together; the controller makes it with its playlists.
TEST_F(MainMenus, TheFileMenuSavesTheAlbumOnlyWhileThereIsOne) {
  Open();
  std::unique_ptr<MainMenusPlayback> playback;
  for (const bool album : {false, true}) {
    SCOPED_TRACE(album ? "an album" : "no album");
    if (album) {
      playback = std::make_unique<MainMenusPlayback>();
      CTessoMain::DeleteInstance();
      controller_ = CTessoMain::GetInstance();
    }
    ASSERT_EQ(controller_->GetSetupPlaylist(CTessoMain::kAlbumList) != nullptr, album);
    CRV_Menu menu;
    Fill(kFile, menu);
    for (UINT command : {34214u, 34234u, 32685u}) {
      const UINT state = menu.GetMenuState(command, MF_BYCOMMAND);
      ASSERT_NE(state, kMissing) << command;
      EXPECT_EQ((state & MF_GRAYED) != 0, !album) << command;
    }
  }
}

// The album menu speaks of the album word, its first letter upper-cased,
// and loses its placeholder.
TEST_F(MainMenus, TheAlbumMenuSpeaksOfTheAlbumWord) {
  Open();
  CRV_Menu menu;
  window_->GetDesignerHooks().GetMenus().BuildAlbumMenu(menu);
  const struct {
    UINT command;
    const char* text;
  } rows[] = {
      {4106, "New Photo album..."},
      {34213, "Open Photo album..."},
      {34234, "Save as Photo album..."},
  };
  for (const auto& row : rows) {
    CString text;
    menu.GetMenuString(row.command, text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text.GetString()).substr(0, std::string(row.text).size()), row.text) << row.command;
  }
  EXPECT_EQ(menu.GetMenuState(35171, MF_BYCOMMAND), kMissing);
  EXPECT_EQ(menu.GetMenuState(4106, MF_BYCOMMAND) & MF_GRAYED, 0u) << "the album commands are served";
}

// The installation's link sections become sub-menus of the Services menu,
// titled by their "MainMenuEntry", whose commands the window serves.
TEST_F(MainMenus, TheServicesMenuOffersTheInstallationsLinks) {
  calls_.install["ServiceMenuLinks1/MainMenuEntry"] = "Guides";
  calls_.install["ServiceMenuLinks1/NUM_LINKS"] = "2";
  calls_.install["ServiceMenuLinks1/LinkName_1"] = "Light";
  calls_.install["ServiceMenuLinks1/Link_1"] = "https://example.org/light";
  calls_.install["ServiceMenuLinks1/LinkName_2"] = "Colour";
  calls_.install["ServiceMenuLinks1/Link_2"] = "https://example.org/colour";
  Open();
  CRV_Menu menu;
  Fill(kServices, menu);
  const HMENU links = SubmenuWith(menu, CMenuLinks::kFirstLinkCommand);
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(TitleOf(menu, links), "Guides");
  EXPECT_EQ(::GetMenuItemCount(links), 2);
  for (UINT command : {CMenuLinks::kFirstLinkCommand, CMenuLinks::kFirstLinkCommand + 1})
    EXPECT_EQ(::GetMenuState(links, command, MF_BYCOMMAND) & MF_GRAYED, 0u) << command << " is served";
}

// The crossfade button's times with the current one checked, each live
// (the window answers them itself); the crossfader's options hold only the
// Auto DJ mode, greyed while nothing serves it.
TEST_F(MainMenus, TheCrossfadeMenusComeFromTheirResources) {
  Open();
  CMainMenus& menus = window_->GetDesignerHooks().GetMenus();
  CRV_Menu times;
  menus.BuildCrossfadeMenu(times, 35179);
  const UINT ids[] = {33993, 33994, 35179, 33995, 33996, 33997, 35180, 35181};
  ASSERT_EQ(times.GetMenuItemCount(), std::size(ids));
  for (int i = 0; i < static_cast<int>(std::size(ids)); ++i) {
    EXPECT_EQ(times.GetMenuItemID(i), ids[i]) << i;
    const UINT state = times.GetMenuState(ids[i], MF_BYCOMMAND);
    EXPECT_EQ((state & MF_CHECKED) != 0, ids[i] == 35179u) << ids[i];
    EXPECT_EQ(state & MF_GRAYED, 0u) << ids[i];
  }
  CRV_Menu options;
  menus.BuildCrossfaderMenu(options);
  ASSERT_EQ(options.GetMenuItemCount(), 1u);
  EXPECT_EQ(options.GetMenuItemID(0), 35176u);
  EXPECT_NE(options.GetMenuState(35176, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(options.GetMenuState(32910, MF_BYCOMMAND), kMissing) << "no video crossfade";
}

// The export button's menu offers of the selection and of all files what
// the active list has to export; without an active list only the album's
// item stays, greyed while there is no album.
TEST_F(MainMenus, TheExportMenuOffersWhatTheActiveListCanExport) {
  Open();
  enum class State { kAbsent, kLive, kGreyed };
  const struct {
    const char* what;
    int list;
    State selected, all;
  } rows[] = {
      {"the explorer", 2950, State::kLive, State::kLive},
      {"the database list", 2954, State::kLive, State::kLive},
      {"the camera list", 2955, State::kLive, State::kLive},
      {"the album: the whole album is its own item", 2951, State::kLive, State::kGreyed},
      {"the database tree", 2966, State::kLive, State::kGreyed},
      {"the categories", 2956, State::kGreyed, State::kGreyed},
      {"no active list", 0, State::kAbsent, State::kAbsent},
  };
  const auto stateOf = [](CRV_Menu& menu, UINT id) {
    const UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
    if (state == kMissing) return State::kAbsent;
    return (state & MF_GRAYED) ? State::kGreyed : State::kLive;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CRV_Menu menu;
    window_->GetDesignerHooks().GetMenus().BuildExportMenu(menu, row.list);
    EXPECT_EQ(stateOf(menu, 35023), row.selected);
    EXPECT_EQ(stateOf(menu, 35024), row.all);
    EXPECT_EQ(stateOf(menu, 34093), State::kGreyed) << "no album here";
    CString text;
    menu.GetMenuString(35023, text, MF_BYCOMMAND);
    if (row.selected != State::kAbsent) EXPECT_EQ(std::string(text.GetString()).rfind("Export selected...", 0), 0u);
  }
}

// The online services' side as the service menu sees it: what it says of
// the album service, and the offer chosen through the menu.
class MenusAlbumService : public IOnlineCommands {
 public:
  AlbumService state;
  int chosen = -1;
  AlbumService GetAlbumService() override { return state; }
  void ChooseOffer(int index) override { chosen = index; }
  void OpenMyAlbum(CWnd*) override {}
  void OpenMediaManager(CWnd*) override {}
  bool SendToAlbum(const std::vector<std::string>&, CWnd*) override { return false; }
  void ShowOverview(CWnd*) override {}
  bool SendOrder(const std::vector<std::string>&, bool, CWnd*) override { return false; }
  bool RefreshNews() override { return false; }
  std::vector<PrintProvider> GetPrintProviders() override { return providers; }
  void ChoosePrintProvider(int id) override { printChoices.push_back(id); }
  std::vector<PrintProvider> providers;
  std::vector<int> printChoices;
};

// While the online services run the album service's sub-menu stands where
// "Online Photo Album Service" stood, titled by the offer in use: its
// signed-in items only for a signed-in user, the offers to choose from
// (the one in use checked) in place of the placeholder, never the album
// upload the service menu does not offer; the community's questions and
// knowledge, asked of that service, are greyed while none runs.
TEST_F(MainMenus, TheServicesMenuHoldsTheAlbumServiceWhileItRuns) {
  Open();
  MenusAlbumService online;
  SetOnlineCommands(&online);
  const std::unique_ptr<void, void (*)(void*)> unregister(&online, [](void*) { SetOnlineCommands(nullptr); });
  const struct {
    const char* what;
    bool offered;
    bool signedIn;
    std::vector<std::string> offers;
    int chosen;
    std::string title;  // empty: no sub-menu
    std::vector<UINT> items;
  } rows[] = {
      {"services off", false, false, {}, -1, "", {}},
      {"signed out", true, false, {}, -1, "Online Album", {35060, 35061}},
      {"signed in, one offer", true, true, {"Tavik"}, 0, "Tavik", {35060, 35061, 0, 32615, 32623, 32747}},
      {"signed in, two offers", true, true, {"Tavik", "Orbel"}, 1, "Orbel",
       {35060, 35061, 0, 32615, 32623, 32747, 0, CMainMenus::kFirstOfferCommand,
        CMainMenus::kFirstOfferCommand + 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    online.state = {};
    online.state.offered = row.offered;
    online.state.signedIn = row.signedIn;
    online.state.offers = row.offers;
    online.state.chosen = row.chosen;
    if (row.chosen >= 0) online.state.name = row.offers[static_cast<size_t>(row.chosen)];
    CRV_Menu menu;
    Fill(kServices, menu);
    EXPECT_EQ(menu.GetMenuState(35063, MF_BYCOMMAND), kMissing) << "the placeholder goes";
    EXPECT_EQ(menu.GetMenuState(35095, MF_BYCOMMAND) == kMissing, !row.offered) << "the overview";
    for (UINT id : {32696u, 32698u}) {
      ASSERT_NE(menu.GetMenuState(id, MF_BYCOMMAND), kMissing) << id;
      EXPECT_EQ((menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0, !row.offered) << id << ", a community request";
    }
    const HMENU album = SubmenuWith(menu, 35060);
    if (row.title.empty()) {
      EXPECT_EQ(album, nullptr);
      continue;
    }
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(TitleOf(menu, album), row.title);
    std::vector<UINT> items;
    for (int i = 0; i < ::GetMenuItemCount(album); ++i) items.push_back(::GetMenuItemID(album, i));
    EXPECT_EQ(items, row.items);
    for (UINT id : {35060u, 35061u, 32615u, 32623u})
      if (::GetMenuState(album, id, MF_BYCOMMAND) != kMissing)
        EXPECT_EQ(::GetMenuState(album, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id << " is served";
    if (row.offers.size() > 1) {
      const UINT chosen = CMainMenus::kFirstOfferCommand + static_cast<UINT>(row.chosen);
      EXPECT_NE(::GetMenuState(album, chosen, MF_BYCOMMAND) & MF_CHECKED, 0u);
      EXPECT_EQ(::GetMenuState(album, CMainMenus::kFirstOfferCommand, MF_BYCOMMAND) & MF_CHECKED, 0u);
      window_->SendMessage(WM_COMMAND, MAKEWPARAM(CMainMenus::kFirstOfferCommand, 0), 0);
      EXPECT_EQ(online.chosen, 0) << "the window hands the choice on";
    }
  }
}

// "Online Album" of the album menu shows the album service's own menu:
// the album's send among its items, the offer in use checked; nothing
// while no service runs.
TEST_F(MainMenus, TheAlbumServiceMenuHoldsTheAlbumsSendWhileTheServiceRuns) {
  Open();
  MenusAlbumService online;
  SetOnlineCommands(&online);
  const std::unique_ptr<void, void (*)(void*)> unregister(&online, [](void*) { SetOnlineCommands(nullptr); });
  CMainMenus& menus = window_->GetDesignerHooks().GetMenus();
  {
    CRV_Menu menu;
    EXPECT_FALSE(menus.BuildAlbumServiceMenu(menu));
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
  }
  online.state.offered = online.state.signedIn = true;
  online.state.offers = {"Tavik", "Orbel"};
  online.state.chosen = 1;
  CRV_Menu menu;
  ASSERT_TRUE(menus.BuildAlbumServiceMenu(menu));
  std::vector<UINT> items;
  for (int i = 0; i < ::GetMenuItemCount(menu.m_hMenu); ++i) items.push_back(::GetMenuItemID(menu.m_hMenu, i));
  EXPECT_EQ(items, (std::vector<UINT>{35060, 35061, 35059, 0, 32615, 32623, 32747, 0, CMainMenus::kFirstOfferCommand,
                                      CMainMenus::kFirstOfferCommand + 1}));
  EXPECT_EQ(menu.GetMenuState(35059, MF_BYCOMMAND) & MF_GRAYED, 0u) << "the album's send is served";
  EXPECT_NE(menu.GetMenuState(CMainMenus::kFirstOfferCommand + 1, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

// While the service names print providers, "Online Print Service" of the
// album menu becomes the print service's sub-menu, titled by the provider
// chosen, with the providers to choose from when there are several; the
// service learns the choice, and a choice made in the menu is kept.
TEST_F(MainMenus, TheAlbumMenuOffersTheServicesPrintProviders) {
  Open();
  MenusAlbumService online;
  SetOnlineCommands(&online);
  const std::unique_ptr<void, void (*)(void*)> unregister(&online, [](void*) { SetOnlineCommands(nullptr); });
  const UINT first = CMenuLinks::kFirstPrintServiceCommand;
  const struct {
    const char* what;
    std::vector<IOnlineCommands::PrintProvider> providers;
    std::string title;  // empty: the plain command stays
    std::vector<UINT> items;
  } rows[] = {
      {"no providers", {}, "", {}},
      {"one provider", {{7, "Lab A"}}, "Lab A", {35067, 35068, 35066}},
      {"three providers", {{7, "Lab A"}, {9, "Lab B"}, {11, "Lab C"}}, "Lab A",
       {35067, 35068, 35066, 0, first, first + 1, first + 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    online.providers = row.providers;
    online.printChoices.clear();
    CRV_Menu menu;
    window_->GetDesignerHooks().GetMenus().BuildAlbumMenu(menu);
    const HMENU print = SubmenuWith(menu, 35067);
    if (row.title.empty()) {
      EXPECT_EQ(print, nullptr);
      EXPECT_NE(menu.GetMenuState(CMenuLinks::kPrintServiceMenuCommand, MF_BYCOMMAND), kMissing);
      EXPECT_TRUE(online.printChoices.empty());
      continue;
    }
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(TitleOf(menu, print), row.title);
    EXPECT_EQ(PositionOfCommand(menu, CMenuLinks::kPrintServiceMenuCommand), -1) << "the plain command goes";
    std::vector<UINT> items;
    for (int i = 0; i < ::GetMenuItemCount(print); ++i) items.push_back(::GetMenuItemID(print, i));
    EXPECT_EQ(items, row.items);
    EXPECT_EQ(online.printChoices, std::vector<int>{7}) << "the service learns the provider in use";
    if (row.providers.size() < 2) continue;
    EXPECT_NE(::GetMenuState(print, first, MF_BYCOMMAND) & MF_CHECKED, 0u);
    for (int again = 0; again < 2; ++again) window_->SendMessage(WM_COMMAND, MAKEWPARAM(first + 2, 0), 0);
    EXPECT_EQ(online.printChoices, (std::vector<int>{7, 11})) << "chosen once; again changes nothing";
    EXPECT_EQ(host_.written["Options/MultiQJXSelect"], 2);
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(first + 5, 0), 0);
    EXPECT_EQ(online.printChoices.size(), 2u) << "a command past the list";
  }
}

}  // namespace
