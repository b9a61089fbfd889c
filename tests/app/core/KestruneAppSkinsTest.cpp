// The application's skins, folders and small services, against skin and
// data folders made by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/core/CPathInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/mfc/CMenu.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Points the common and the user's data folder at two temporary folders, so that the skins and
// settings a test makes are the ones the application finds.
class KestruneAppSkinsTest : public testing::Test {
 protected:
  // Runs before the test body, and so before any CKestruneApp of the test looks up its folders.
  // The final 1 replaces a value already in the environment.
  void SetUp() override {
    setenv("LUMIRA_COMMON_DIR", m_common.path().c_str(), 1);
    setenv("XDG_DATA_HOME", m_data.path().c_str(), 1);
  }
  // Runs while the temporary folders still exist, so the variables never name a folder that has
  // been removed.
  void TearDown() override {
    unsetenv("LUMIRA_COMMON_DIR");
    unsetenv("XDG_DATA_HOME");
  }
  // A skin of the user's with the files the program needs, less `without`.
  std::string UserSkin(const std::string& folder, const std::string& surface, const char* without = nullptr) {
    const std::string root = "Lumira/Skins/" + folder + "/";
    // The files are written empty, because the check asks only whether they are there. `without`
    // has to be spelled as in this list, with forward slashes, or nothing is left out.
    for (const char* file : {"RVGUI/Templates.ini", "RVGUI/Dialogs/MainDlg.ini", "RVGUI/Dialogs/MainMenu.ini"})
      if (!without || std::string(file) != without) m_data.write(root + file, "");
    m_data.write(root + "Surface.ini", surface);
    // The closing backslash lets callers append a file name directly, as the help wizard test
    // does.
    return platform::ToDrivePath(m_data.file(root)) + "\\";
  }

  lumira::test::TempDir m_common;
  lumira::test::TempDir m_data;
};

TEST_F(KestruneAppSkinsTest, AnIncompleteSkinIsNamedByItsFirstMissingFile) {
  const struct {
    const char* what;
    const char* without;
    // The answer uses backslashes and is relative to the skin folder; an empty text means that
    // nothing is missing.
    const char* missing;
  } cases[] = {
      {"a complete skin", nullptr, ""},
      {"no main window layout", "RVGUI/Dialogs/MainDlg.ini", "RVGUI\\Dialogs\\MainDlg.ini"},
      {"no menu bar layout", "RVGUI/Dialogs/MainMenu.ini", "RVGUI\\Dialogs\\MainMenu.ini"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a folder of its own, s0, s1 and s2, so files written for one cannot fill the
    // gap in the next.
    const std::string folder = UserSkin("s" + std::to_string(n++), "[About]\r\n", c.without);
    EXPECT_EQ(CKestruneApp::FindMissingSkinFile(folder), c.missing) << c.what;
  }
  // A folder that does not exist lacks every file, so the answer shows that Surface.ini is looked
  // for first.
  EXPECT_EQ(CKestruneApp::FindMissingSkinFile(platform::ToDrivePath(m_data.file("none"))), "Surface.ini");
  // The default skin the build lays beside the tests passes.
  EXPECT_EQ(CKestruneApp::FindMissingSkinFile(CKestruneApp::GetDefaultSkinFolder()), "");
#ifdef LUMIRA_PROGRAM
  // The program's own default skin passes; a copy without the main
  // window's layout is refused, naming it.
  const fs::path shipped = fs::path(LUMIRA_PROGRAM).parent_path() / "Skins" / "Default";
  ASSERT_TRUE(fs::exists(shipped));
  EXPECT_EQ(CKestruneApp::FindMissingSkinFile(platform::ToDrivePath(shipped.string())), "");
  const fs::path copy = fs::path(m_data.file("copy"));
  // The layout is removed from a copy, which leaves the shipped skin whole for other tests.
  fs::copy(shipped, copy, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(copy))
    if (entry.path().filename() == "MainDlg.ini") fs::remove(entry.path());
  EXPECT_EQ(CKestruneApp::FindMissingSkinFile(platform::ToDrivePath(copy.string())), "RVGUI\\Dialogs\\MainDlg.ini");
#endif
}

// The start's skin check with the user's choice of skin; its messages are
// kept instead of shown.
class SkinCheckApp : public CKestruneApp {
 public:
  using CKestruneApp::ChooseSkin;
  // Hands back the caller's own fallback answer, so the check never waits for a click. A null text
  // is kept as an empty one, since a std::string cannot be built from null.
  int DoMessageBox(LPCSTR text, UINT, int unanswered) override {
    messages.emplace_back(text ? text : "");
    return unanswered;
  }
  std::vector<std::string> messages;
};

TEST_F(KestruneAppSkinsTest, TheSkinCheckKeepsACompleteSkinAndElseTakesTheDefaultOne) {
  const std::string complete = UserSkin("complete", "[About]\r\n");
  const std::string noMainWindow = UserSkin("nomain", "[About]\r\n", "RVGUI/Dialogs/MainDlg.ini");
  const std::string gone = platform::ToDrivePath(m_data.file("gone")) + "\\";
  const struct {
    const char* what;
    std::string chosen;
    // The skin folder in use after the check, which differs from the chosen one when the default
    // skin had to step in.
    std::string used;
    const char* named;  // in the one message; null: no message
  } cases[] = {
      {"a complete skin", complete, complete, nullptr},
      {"the default skin", CKestruneApp::GetDefaultSkinFolder(), CKestruneApp::GetDefaultSkinFolder(), nullptr},
      {"a skin without the main window's layout", noMainWindow, CKestruneApp::GetDefaultSkinFolder(),
       "RVGUI\\Dialogs\\MainDlg.ini"},
      {"a skin folder that has gone", gone, CKestruneApp::GetDefaultSkinFolder(), nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A file of its own each: the ini reader keeps the files it has read.
    const std::string settings = "user" + std::to_string(n++) + ".ini";
    m_data.write(settings, "[Path]\r\nSkin-Path=" + c.chosen + "\r\n");
    CRVIniFile user;
    ASSERT_TRUE(user.CRVIniFileOpen(platform::ToDrivePath(m_data.file(settings)).c_str())) << c.what;
    SkinCheckApp app;
    app.ChooseSkin(user);
    // Falling back to the default skin also counts as success, so the result alone does not tell
    // whether the user's choice was kept.
    EXPECT_TRUE(app.ValidateSkin()) << c.what;
    EXPECT_EQ(app.GetSkinFolder(), c.used) << c.what;
    // A folder that has gone is replaced silently; only a skin that is there but incomplete is
    // reported.
    if (!c.named) {
      EXPECT_TRUE(app.messages.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(app.messages.size(), 1u) << c.what;
    // Only the missing file's path is looked for, which leaves the rest of the wording free to
    // change.
    EXPECT_NE(app.messages[0].find(c.named), std::string::npos) << c.what << ": " << app.messages[0];
  }
}

TEST_F(KestruneAppSkinsTest, SkinsAreListedByNameAndTheCurrentOneIsChecked) {
  // The folder names sort the other way round from the skin names: in folder order, "one" with b
  // would come before "two" with A.
  const std::string b = UserSkin("one", "[About]\r\nSkinName=b\r\n");
  const std::string a = UserSkin("two", "[About]\r\nSkinName=A\r\nINSTALL_IDX=3\r\n");
  // Hide_Menu=1 keeps an otherwise complete skin out of the list.
  UserSkin("three", "[About]\r\nSkinName=Hidden\r\nHide_Menu=1\r\n");
  m_data.write("Lumira/Skins/four/readme.txt", "no surface.ini");
  CKestruneApp app;
  app.ScanSkins();
  std::vector<std::string> names;
  for (const auto& skin : app.GetInstalledSkins()) names.push_back(skin->GetName());
  // The program's own default skin is listed too; the user's follow by name.
  auto at = std::find(names.begin(), names.end(), "A");
  ASSERT_NE(at, names.end());
  // The entry after "A" is read next, so there has to be one.
  ASSERT_NE(at + 1, names.end());
  EXPECT_EQ(*(at + 1), "b") << "\"A\" before \"b\", without regard to case";
  EXPECT_EQ(std::count(names.begin(), names.end(), "Hidden"), 0);
  // The names were collected in list order, so this position is also the index that the calls
  // below expect.
  const int index = static_cast<int>(at - names.begin());
  EXPECT_EQ(app.GetSkinListFolder(index), a);
  EXPECT_EQ(app.GetInstalledSkins()[static_cast<size_t>(index)]->GetInstallIndex(), 3);
  EXPECT_EQ(app.GetSkinListFolder(-1), nullptr);
  // The size is one past the last index, so both ends of the range are tried, and each gives null.
  EXPECT_EQ(app.GetSkinListFolder(static_cast<int>(names.size())), nullptr);

  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  EXPECT_TRUE(app.BuildSkinMenu(menu));
  // One item for each listed skin, with no separators or extra entries.
  EXPECT_EQ(menu.GetMenuItemCount(), names.size());

  EXPECT_FALSE(app.SelectSkin(-1));
  ASSERT_TRUE(app.SelectSkin(index)) << "the next start's skin";
  CRVIniFile user;
  // The choice is stored in the user's settings, from which a later start reads it.
  EXPECT_EQ(std::string(app.GetConfigurationManager()->GetUserSettings(user).GetString("Path", "Skin-Path", "")), a);
}

TEST_F(KestruneAppSkinsTest, FoldersAndTextsOfTheRun) {
  CKestruneApp app;
  EXPECT_EQ(CKestruneApp::GetShortVersion(), "1.00") << "1.0.0.466 without its build";
  CString system;
  EXPECT_EQ(CKestruneApp::GetWindowsVersion(&system), 0);
  EXPECT_FALSE(system.IsEmpty());
  // Two closing backslashes go in, and the print folder below must still have just one before
  // RvPrint.
  app.SetTempFolder(platform::ToDrivePath(m_data.file("temp")) + "\\\\");
  EXPECT_EQ(app.GetPrintFolder(), platform::ToDrivePath(m_data.file("temp")) + "\\RvPrint");
  EXPECT_NE(app.GetUnknownPicturePath().find("\\Palette\\Unknown_Pic.jpg"), std::string::npos);

  // Emptying a folder removes what is inside, links as links.
  lumira::test::TempDir outside;
  outside.write("keep.txt", "mine");
  m_data.write("print/a.jpg", "x");
  m_data.write("print/sub/b.jpg", "y");
  // The link leads out of the folder to be emptied. Following it would delete keep.txt, which is
  // not part of that folder.
  fs::create_directory_symlink(outside.path(), fs::path(m_data.file("print")) / "link");
  const std::string print = platform::ToDrivePath(m_data.file("print"));
  EXPECT_TRUE(app.PrepareEmptyFolder(print.c_str()));
  EXPECT_TRUE(fs::is_empty(m_data.file("print")));
  EXPECT_TRUE(fs::exists(outside.file("keep.txt"))) << "a link is never followed";
  const std::string fresh = platform::ToDrivePath(m_data.file("fresh"));
  // A folder that does not exist yet is created, and that counts as success.
  EXPECT_TRUE(app.PrepareEmptyFolder(fresh.c_str()));
  EXPECT_TRUE(fs::is_directory(m_data.file("fresh")));
  EXPECT_FALSE(app.PrepareEmptyFolder("C:\\")) << "never a drive root";
  EXPECT_FALSE(app.PrepareEmptyFolder(""));

  app.BuildDriveList();
  const CKestruneApp::DriveListEntry* first = app.GetDriveListEntry(0);
  // The entry is dereferenced below, so a null has to end the test here.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "[c]");
  EXPECT_EQ(first->path, "c:");
  // The Go to menu names the root as this system does: by its folder, with
  // the volume's label when it has one, never by its letter.
  const std::string& shown = first->displayText;
  // Either "/" alone or a label followed by " (/)", as in "Data (/)". The length above 4 demands
  // at least one character of label.
  EXPECT_TRUE(shown == "/" || (shown.size() > 4 && shown.compare(shown.size() - 4, 4, " (/)") == 0)) << shown;
  EXPECT_EQ(first->mediaType, 25);
  EXPECT_FALSE(app.RefreshDriveList()) << "the same drives: nothing rebuilt";
  EXPECT_EQ(app.GetDriveListEntry(-1), nullptr);

  CString text;
  EXPECT_TRUE(GetSystemErrorText(2, text));
  EXPECT_FALSE(text.IsEmpty());

  const DWORD before = app.GetCommandLineFlags();
  app.MarkStartupFlagsDone();
  // Sets the top four bits and keeps the others: 0x03 would become 0xF0000003.
  EXPECT_EQ(app.GetCommandLineFlags(), before | 0xF0000000u);
  EXPECT_FALSE(app.IsMainWindowFullscreen()) << "no main window";
  EXPECT_EQ(app.GetActiveVideoTarget(), nullptr);
}

TEST_F(KestruneAppSkinsTest, TheHelpWizardFileComesFromTheSkinElseTheDefaultSkin) {
  const std::string with = UserSkin("with", "[About]\r\n");
  // The wizard file is not among those a skin must have, so the skin without it stays in use and
  // borrows only this file from the default skin.
  m_data.write("Lumira/Skins/with/helpwizard.ini", "[Steps]\r\n");
  const std::string without = UserSkin("without", "[About]\r\n");
  const struct {
    std::string skin;
    std::string wizard;
  } rows[] = {
      {with, with + "helpwizard.ini"},
      {without, CKestruneApp::GetDefaultSkinFolder() + "helpwizard.ini"},
  };
  for (const auto& row : rows) {
    {
      // A first application object only stores the choice of skin. It is gone before the one under
      // test starts.
      CKestruneApp settings;
      CRVIniFile user;
      settings.GetConfigurationManager()->GetUserSettings(user).WriteString("Path", "Skin-Path", row.skin.c_str());
      // Writes the setting out, so that the next object's start finds it in the file.
      user.Flush();
    }
    CKestruneApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetSkinFolder(), row.skin);
    EXPECT_EQ(std::string(app.GetHelpWizardIniPath().GetFullPath().GetString()), row.wizard);
    // Ends what InitInstance began before the next row starts another application.
    app.ExitInstance();
  }
}

TEST_F(KestruneAppSkinsTest, TutorialVideosComeFromTheInstallationSettings) {
  CKestruneApp app;
  // The settings have to be open before WriteInstallSetting can put the rows into them.
  ASSERT_TRUE(app.OpenInstallSettings());
  const std::string program = platform::GetProgramFolder();
  const struct {
    const char* what;
    const char* setting;
    // With FALSE a path with a drive is handed back without a search. With TRUE and no file found
    // it comes back unchanged too, whereas a missing relative path gives an empty text.
    BOOL searchCd;
    std::string path;
  } rows[] = {
      {"a file the program ships", "Skins\\Default\\Surface.ini", TRUE, program + "\\Skins\\Default\\Surface.ini"},
      {"a shipped file that is gone", "Tutorials\\gone.avi", TRUE, ""},
      {"a path with a drive, not looked for", "Z:\\Tutorials\\intro.avi", FALSE, "Z:\\Tutorials\\intro.avi"},
      {"a path with a drive on no disc", "Z:\\Tutorials\\nowhere.avi", TRUE, "Z:\\Tutorials\\nowhere.avi"},
      {"nothing set", "", TRUE, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The keys count from 1 and the index from 0, so VideoPath_3 is read back with index 2.
    ASSERT_TRUE(app.WriteInstallSetting("Tutorial", "VideoPath_3", row.setting));
    // Starts non-empty, so the rows without a result prove that the buffer is cleared and not just
    // left alone.
    char buffer[MAX_PATH] = "x";
    EXPECT_EQ(app.GetTutorialVideoPath(2, sizeof buffer, buffer, row.searchCd), static_cast<int>(row.path.size()));
    EXPECT_EQ(std::string(buffer), row.path);
  }

  ASSERT_TRUE(app.WriteInstallSetting("Tutorial", "VideoName_3", "First steps"));
  // Room for five characters and the terminator: "First steps" is cut to "First", and the length
  // returned is 5, not the full 11.
  char name[6] = "";
  EXPECT_EQ(app.GetTutorialVideoName(2, sizeof name, name), 5) << "cut to the buffer";
  EXPECT_STREQ(name, "First");
  char none[8] = "x";
  // Indexes start at 0, so the count itself is the first one beyond the list.
  EXPECT_EQ(app.GetTutorialVideoName(CKestruneApp::kTutorialVideoCount, sizeof none, none), 0) << "beyond the list";
  EXPECT_STREQ(none, "");
}

}  // namespace
