// The installation's link menus in the main menu, the print services'
// sub-menu, and the companion editor and burning program found through the
// registry; outside programs are stubs that record their arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwnd/links/CLinkMenu.h"
#include "mainwnd/links/CMenuLinks.h"
#include "mainwnd/links/IMainWindowLinks.h"
#include "mainwnd/links/IPrintServiceProviders.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Messages.h"
#include "platform/mfc/CWnd.h"
#include "platform/registry/Registry.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;

// A popup has no command id, so GetMenuItemID gives 0xFFFFFFFF for it, which the cast turns into
// -1. An expected list can therefore show both where a popup stands and which commands surround
// it. A null menu has an item count of -1 and gives an empty list.
std::vector<int> Ids(HMENU menu) {
  std::vector<int> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
  return ids;
}

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// A program that writes its arguments, one a line, to `record`.
std::string WriteRecorder(const TempDir& dir, const std::string& name, const std::string& record) {
  // The stub writes to a ".tmp" name and moves the finished file into place. Whoever waits for
  // `record` to exist can then read it at once without catching half of the arguments. An argument
  // containing spaces stays on one line, because "$@" is quoted.
  const std::string path = dir.write(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                               record + ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n");
  // The file is written as plain text, so it needs the execute bit before it can be started as a
  // program.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// The outside program runs on its own, so its record may appear some time after the call that
// started it. When the wait gives up, the text "(nothing)" makes the comparison fail with a
// readable message instead of reading a file that is not there.
std::string WaitForRecord(const std::string& record) {
  if (!lumira::test::WaitUntil([&] { return std::filesystem::exists(record); })) return "(nothing)";
  return TempDir::read(record);
}

// An ASSERT leaves just the function it stands in, so after a failure here the calling test is
// marked as failed but goes on. ASSERT also requires the helper to return void.
void SetRegistryString(HKEY root, const std::string& key, const char* name, const std::string& value) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  // The length of REG_SZ data includes the terminating zero, hence size() + 1.
  RegSetValueEx(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>(value.size() + 1));
  RegCloseKey(opened);
}

class CMenuLinksTest : public testing::Test {
 protected:
  // The skin folder carries its trailing backslash, in the same drive form that the code under
  // test receives.
  void SetUp() override { app.skinFolder = Drive(skin.path().string()) + "\\"; }

  TempDir skin;
  lumira::test::TestApplicationCalls app;
  CMenuLinks links;
};

TEST_F(CMenuLinksTest, ServiceLinkMenusNumberTheirCommandsOnAndOpenTheirTargets) {
  // Keys are written as "section/key". The numbers in LinkName_n and Link_n start at 1, while
  // NUM_LINKS holds the count.
  app.install = {
      {"ServiceMenuLinks1/MainMenuEntry", "Web"},  {"ServiceMenuLinks1/NUM_LINKS", "2"},
      {"ServiceMenuLinks1/LinkName_1", "Home"},    {"ServiceMenuLinks1/Link_1", "https://example.org/home"},
      {"ServiceMenuLinks1/LinkName_2", "Help"},    {"ServiceMenuLinks1/Link_2", "https://example.org/help"},
      {"ServiceMenuLinks2/MainMenuEntry", "More"}, {"ServiceMenuLinks2/NUM_LINKS", "1"},
      {"ServiceMenuLinks2/LinkName_1", "Shop"},    {"ServiceMenuLinks2/Link_1", "https://example.org/shop"},
  };
  // The skin adds links to the second section alone, so "Web" keeps its two commands and "More"
  // grows from one to three. The second skin link names a local file, for the refusal checked
  // below.
  skin.write("Surface.ini",
             "[ServiceMenuLinks2]\nNUM_LINKS=2\nLinkName_1=Skin\nLink_1=https://example.org/skin\n"
             "LinkName_2=Launcher\nLink_2=C:\\skins\\run.desktop\n");
  CRV_Menu parent;
  parent.AppendItem(100, "Before", 0);
  parent.AppendItem(CMenuLinks::kServiceLinksPlaceholder, "Links", 0);
  parent.AppendItem(200, "After", 0);

  links.AddServiceMenuLinks(parent);
  // The placeholder is gone and two popups stand in its position, between the neighbours 100 and
  // 200.
  EXPECT_EQ(Ids(parent.m_hMenu), (std::vector<int>{100, -1, -1, 200}));
  // Numbering runs on from one menu to the next: Home and Help take 30010 and 30011, Shop takes
  // 30012, and the skin's two links take 30013 and 30014.
  EXPECT_EQ(Ids(GetSubMenu(parent.m_hMenu, 1)), (std::vector<int>{30010, 30011}));
  EXPECT_EQ(Ids(GetSubMenu(parent.m_hMenu, 2)), (std::vector<int>{30012, 30013, 30014})) << "the skin's links last";

  TempDir bin;
  const std::string record = bin.file("args");
  // A stub called xdg-open in the first folder of PATH is found before the real one, so no browser
  // starts. The old PATH stays behind it because the stub's script needs mv.
  WriteRecorder(bin, "xdg-open", record);
  const std::string oldPath = getenv("PATH");
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  // The numbers 30009 and 30015 lie just outside the range given out, 30010 to 30014, and so
  // belong to no link.
  EXPECT_FALSE(links.RunLinkCommand(30009));
  EXPECT_FALSE(links.RunLinkCommand(30015));
  EXPECT_FALSE(links.RunLinkCommand(30014)) << "a skin's link to a local file is not opened";
  EXPECT_TRUE(links.RunLinkCommand(30013));
  EXPECT_EQ(WaitForRecord(record), "https://example.org/skin\n");
  // The checks since PATH was changed are EXPECTs, which do not leave the test, so this line is
  // reached even after one has failed.
  setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(CMenuLinksTest, NoLinkSectionsLeaveOnlyThePlaceholderGone) {
  CRV_Menu parent;
  parent.AppendItem(CMenuLinks::kServiceLinksPlaceholder, "Links", 0);
  links.AddServiceMenuLinks(parent);
  EXPECT_TRUE(Ids(parent.m_hMenu).empty());
  EXPECT_FALSE(links.RunLinkCommand(CMenuLinks::kFirstLinkCommand));
}

TEST(CLinkMenu, HugeLinkCountsAreBounded) {
  lumira::test::TestApplicationCalls app;
  app.install = {{"S/NUM_LINKS", "2000000000"}};
  // With no installation section to read, the placeholder still has to go, and the first link
  // number must not run anything.
  CLinkMenu menu(0, nullptr);
  // Fill returns the next free command number. Starting at 10, the claimed two billion links are
  // cut to kMaxLinksPerSource, so the result is 10 plus that limit.
  EXPECT_EQ(menu.Fill("S", 10), 10u + CLinkMenu::kMaxLinksPerSource);
  // An entry that is counted but has no Link_n key still gets a command, with a fixed text as its
  // target. A number below the first one, here 9, gives null instead.
  EXPECT_STREQ(menu.GetLink(10), "link not found in ini");
  EXPECT_EQ(menu.GetLink(9), nullptr);
}

// Counts through made-up providers with the ids 500, 501 and so on. GetFirstProvider starts the
// count again, so the list can be walked more than once. At the end the functions return false and
// leave id and name as they were.
class Providers : public IPrintServiceProviders {
 public:
  explicit Providers(int count) : m_count(count) {}
  bool GetFirstProvider(int& id, CString& name) override {
    m_next = 0;
    return GetNextProvider(id, name);
  }
  bool GetNextProvider(int& id, CString& name) override {
    if (m_next >= m_count) return false;
    id = 500 + m_next;
    name.Format("Provider %d", m_next);
    ++m_next;
    return true;
  }

 private:
  int m_count;
  int m_next = 0;
};

TEST_F(CMenuLinksTest, PrintServiceMenuTable) {
  // `items` is the number of provider commands in the sub-menu and `selected` the index of the
  // checked one. The rows cover the upper limit, a stored index beyond the list (7 with four
  // providers falls back to 0), a single provider and none.
  const struct {
    const char* what;
    int providers;
    int stored;
    bool built;
    int items;
    int selected;
  } rows[] = {
      {"fourteen providers give thirteen items", 14, 2, true, 13, 2},
      {"a stored choice past the list selects the first", 4, 7, true, 4, 0},
      {"one provider leaves no list", 1, 0, true, 0, 0},
      {"no provider, no menu", 0, 0, false, 0, 0},
  };
  for (const auto& row : rows) {
    app.settings["Options/MultiQJXSelect"] = row.stored;
    CRV_Menu parent;
    parent.AppendItem(CMenuLinks::kPrintServiceMenuCommand, "Print", 0);
    CRV_Menu submenu;
    submenu.AppendItem(CMenuLinks::kPrintServicePlaceholder, "-", 0);
    submenu.AppendItem(600, "Prices", 0);
    Providers providers(row.providers);
    // A new object for each row keeps the list and selection of the row before out of the result.
    // The stored choice is set before the menu is built.
    CMenuLinks fresh;
    ASSERT_EQ(fresh.BuildPrintServiceMenu(providers, parent, submenu), row.built) << row.what;
    if (!row.built) continue;
    std::vector<int> expected;
    // The provider commands are numbered without gaps and take the placeholder's position, ahead
    // of the existing item 600. With one provider the loop adds nothing, and 600 alone remains.
    for (int i = 0; i < row.items; ++i) expected.push_back(static_cast<int>(CMenuLinks::kFirstPrintServiceCommand) + i);
    expected.push_back(600);
    EXPECT_EQ(Ids(submenu.m_hMenu), expected) << row.what;
    EXPECT_EQ(fresh.GetSelectedPrintService(), row.selected) << row.what;
    // The index leads back to the provider's own id: the stored choice 2 gives 502. With a single
    // provider the id is still available, although no list is shown.
    EXPECT_EQ(fresh.GetPrintServiceId(row.selected), 500 + row.selected) << row.what;
    for (int i = 0; i < row.items; ++i) {
      const bool checked = GetMenuState(submenu.m_hMenu, CMenuLinks::kFirstPrintServiceCommand + i, MF_BYCOMMAND) &
                           MF_CHECKED;
      EXPECT_EQ(checked, i == row.selected) << row.what << " item " << i;
    }
    // The provider popup is put in front of the print command, and its title is the name of the
    // selected provider.
    ASSERT_EQ(Ids(parent.m_hMenu), (std::vector<int>{-1, static_cast<int>(CMenuLinks::kPrintServiceMenuCommand)}));
    CString title;
    parent.GetMenuString(0, title, MF_BYPOSITION);
    EXPECT_EQ(std::string(title.GetString()), "Provider " + std::to_string(row.selected)) << row.what;
    submenu.Detach();  // the parent owns it now
  }
}

TEST_F(CMenuLinksTest, EditorGetsEachFileAsOneArgument) {
  TempDir editorDir;
  const std::string record = editorDir.file("args");
  WriteRecorder(editorDir, "quillor", record);
  SetRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavik\\Quillor", "ProgramPath", Drive(editorDir.path().string()));
  SetRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavik\\Quillor", "ProgramEXE", "quillor");

  TempDir photos;
  // The space in this name shows whether the path reaches the editor as one argument; if it were
  // split, the record would have an extra line.
  const std::string first = photos.write("my photo.jpg", "x");
  const std::string second = photos.write("b.png", "x");
  CStringArray files;
  files.Add(Drive(first).c_str());
  files.Add(Drive(second).c_str());
  CString editor;
  ASSERT_TRUE(links.GetExternalEditorPath(&editor));
  EXPECT_EQ(std::string(editor.GetString()), Drive(editorDir.file("quillor")));
  ASSERT_TRUE(links.OpenInExternalEditor(files));
  // The files were handed over as drive paths, yet the program must receive them as Linux paths
  // and in the order given.
  EXPECT_EQ(WaitForRecord(record), first + "\n" + second + "\n");
  EXPECT_FALSE(links.OpenInExternalEditor(CStringArray()));

  // The registry entry does not go away with the fixture, so it is removed here; otherwise a later
  // test could find this editor.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavik", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteKey(key, "Quillor");
  RegCloseKey(key);
}

TEST_F(CMenuLinksTest, BurningProgramLearnsOurKeyInItsInstallationIni) {
  const struct {
    const char* what;
    bool quoted;
  } rows[] = {{"plain, trailing backslash", false}, {"quoted, trailing backslash", true}};
  for (const auto& row : rows) {
    TempDir burner;
    const std::string folder = Drive(burner.path().string()) + "\\";
    SetRegistryString(HKEY_LOCAL_MACHINE, "Software\\Tavik\\Burner", "ProgramPath",
                      row.quoted ? "\"" + folder + "\"" : folder);
    // This value names the registry key under Software\Tavik that leads to the program's folder.
    // The test creates that key as "Burner" and none called "Unused".
    app.install = {{"Install/Fennaro_RegKey", "Burner"}};
    links.RegisterWithBurningProgram("Unused");
    const std::string ini = burner.file("Installation.ini");
    ASSERT_TRUE(std::filesystem::exists(ini)) << row.what;
    // The tool is asked for after the check for the file, so the ini's location is tested whether
    // or not crudini is present.
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
    EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", ini, "Install", "Vistorb_RegKey"}), "Lumira\n")
        << row.what;
  }
}

TEST_F(CMenuLinksTest, CreationLogoAndOnlineFeaturesWhenAbsent) {
  app.install = {{"WEB/CreationLogo", ""}};
  EXPECT_FALSE(links.GetCreationLogoPath(nullptr));
  app.install = {{"WEB/CreationLogo", "missing-logo.pdf"}};
  EXPECT_FALSE(links.GetCreationLogoPath(nullptr)) << "the answer is kept for the run";
  CMenuLinks other;
  EXPECT_FALSE(other.GetCreationLogoPath(nullptr));
  EXPECT_FALSE(other.IsOnlineFeatureAvailable(0x10000100));
}

}  // namespace

namespace {

// Stands in for the main window. The menu calls do nothing, and `window` stays null until a test
// sets it.
class MainWindow : public IMainWindowLinks {
 public:
  void ApplySkinToMenu(CRV_Menu&, LPCSTR, UINT) override {}
  void RegisterSkinnedMenu(CRV_Menu&) override {}
  HWND GetMainWindow() override { return window; }
  HWND window = nullptr;
};

TEST_F(CMenuLinksTest, ReturnToMainWindowTellsItAndHidesTheOther) {
  MainWindow main;
  CWnd mainWindow;
  ASSERT_TRUE(mainWindow.CreateEx(0, "Static", "main", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0));
  main.window = mainWindow.GetSafeHwnd();
  SetMainWindowLinks(&main);
  CWnd video;
  ASSERT_TRUE(video.CreateEx(0, "Static", "video", WS_POPUP | WS_VISIBLE, 30, 40, 160, 90, nullptr, 0));
  RECT restore{};
  links.ReturnToMainWindow(video, restore);
  // The registered object is a local of this test, so it is taken back before it goes out of
  // scope.
  SetMainWindowLinks(nullptr);
  EXPECT_FALSE(IsWindowVisible(video.GetSafeHwnd()));
  // `restore` receives the video window's place on the screen: left is 30, and bottom is the top
  // 40 plus the height 90, which is 130.
  EXPECT_EQ(restore.left, 30);
  EXPECT_EQ(restore.bottom, 130);
  MSG message{};
  // PeekMessage hands out posted messages, so this check requires the return message to be posted
  // to the main window's queue rather than sent. The filter passes over other messages waiting
  // there.
  EXPECT_TRUE(PeekMessage(&message, main.window, IMainWindowLinks::kReturnMessage, IMainWindowLinks::kReturnMessage,
                          PM_REMOVE));
  video.DestroyWindow();
  mainWindow.DestroyWindow();
}

}  // namespace
