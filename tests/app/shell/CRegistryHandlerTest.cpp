// The desktop integration with the user's folders of a temporary home: the
// program's "register" and "unregister" as a user runs them, the offer to
// take back types that another program took over, and the registrations by
// which other programs find this one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/route/IInfoBoxRoute.h"
#include "app/shell/COptionsFileTypes.h"
#include "app/shell/CRegistryHandler.h"
#include "foundation/system/CDesktopAssociations.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Registry.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

namespace {

// Creates missing parent folders and replaces an existing file. A failed assertion returns from
// this helper only; the calling test goes on and is marked as failed.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

// The information box as the test answers it.
class AnsweringRoute : public IInfoBoxRoute {
 public:
  // Registered for as long as the object lives, like the share dialogs. Two of them must not
  // overlap, since the end of either one leaves no route at all.
  explicit AnsweringRoute(int answer, bool remembered = false) : m_answer(answer), m_remembered(remembered) {
    SetInfoBoxRoute(this);
  }
  ~AnsweringRoute() override { SetInfoBoxRoute(nullptr); }
  // Tells the handler whether the answer comes from an earlier "don't ask again". The handler
  // still fetches the answer through InfoMessageBox, so a remembered one is counted in ids too.
  bool HasRememberedAnswer(UINT) override { return m_remembered; }
  int InfoMessageBox(UINT messageId, LPCSTR, UINT type) override {
    ids.push_back(messageId);
    EXPECT_EQ(type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    return m_answer;
  }
  std::vector<UINT> ids;

 private:
  int m_answer;
  bool m_remembered;
};

class RegistryHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both variables have to point into a throwaway home before the tests start: the entries, the
    // MIME data and the whole configuration folder below them are deleted here. A missing variable
    // would give a null pointer, which a path cannot be made from.
    data_ = std::getenv("XDG_DATA_HOME");
    config_ = std::getenv("XDG_CONFIG_HOME");
    fs::remove_all(data_ / "applications");
    fs::remove_all(data_ / "mime");
    fs::remove_all(config_);
    // The folder itself is made again at once, because tests write mimeapps.list straight into it.
    fs::create_directories(config_);
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
  }
  void TearDown() override { unsetenv("LUMIRA_COMMON_DIR"); }

  std::string MimeApps() const { return TempDir::read((config_ / "mimeapps.list").string()); }
  // Returns the tool's output as printed, so the expected values end in a line break; a type
  // without a default gives an empty text.
  std::string DefaultOf(const std::string& type) const {
    return RunProgram({"xdg-mime", "query", "default", type});
  }
  void SetDefault(const std::string& type, const std::string& entry) {
    // Starts at -1, so a tool that never ran is not taken for one that succeeded.
    int code = -1;
    // Sets the default from outside, the way another program would take over a type. Values in
    // this file are lists, hence the closing semicolon.
    RunProgram({"crudini", "--set", (config_ / "mimeapps.list").string(), "Default Applications", type, entry + ";"},
               &code);
    ASSERT_EQ(code, 0);
  }

  // .jpg and .jpe share one file class and one MIME type, which lets a test see that a type with
  // several extensions is handled as one.
  static std::vector<TShellFileType> Rows() {
    return {{".jpg", 27, 1, "jpg_auto_file", "JPEG picture", 3},
            {".jpe", 27, 1, "jpg_auto_file", "JPEG picture", 3},
            {".png", 27, 1, "png_auto_file", "PNG picture", 3},
            {".mp3", 1, 1, "mp3_auto_file", "MP3 audio", 1},
            {".plr", 40, 1, "plr_auto_file", "Playlist", 4}};
  }

  TempDir common_;
  fs::path data_, config_;
};

// Slow, about 11 s on two processors under the sanitizers: the program itself and the desktop's own
// tools run several times.
TEST_F(RegistryHandlerTest, RegisterWritesValidEntriesAndUnregisterRemovesOnlyItsOwn) {
#ifdef LUMIRA_PROGRAM
  LUMIRA_REQUIRE_TOOL(HaveProgram("desktop-file-validate") && HaveProgram("xdg-mime"), "desktop-file-utils, xdg-utils");
  // The user's own choices: one picture type of another program, a comment
  // and an added association that nobody but the user wrote.
  const std::string before =
      "# the user's choices\n[Default Applications]\nimage/png=other.desktop;\ntext/plain=editor.desktop;\n\n"
      "[Added Associations]\nimage/gif=viewer.desktop;\n";
  // The text is kept in a variable because the end of the test compares the whole file with it,
  // comment and blank line included.
  WriteFile(config_ / "mimeapps.list", before);
  // The other program's entry, which unregistering leaves alone.
  WriteFile(data_ / "applications" / "other.desktop",
            "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=image/png;\n");
  // The desktop's database tool, counted: once per operation.
  TempDir bin;
  // Looked up before PATH changes. Afterwards the name would lead to the counting script, which
  // would then call itself without end.
  const std::string real = RunProgram({"sh", "-c", "command -v update-desktop-database"});
  // The script adds a line to a file named after itself and then hands over to the real tool with
  // the same arguments, so the database is really updated. The cut at the line break drops the one
  // that "command -v" prints.
  bin.write("update-desktop-database", "#!/bin/sh\necho run >> \"$0.count\"\nexec " +
                                           real.substr(0, real.find('\n')) + " \"$@\"\n");
  fs::permissions(bin.path() / "update-desktop-database", fs::perms::owner_all);
  // A copy, because the pointer from getenv may no longer be valid once setenv has replaced the
  // value.
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  // One line per run. The file is not reset between the operations, so the numbers add up: 1 after
  // registering, 2 after unregistering.
  const auto runs = [&] {
    const std::string counted = TempDir::read(bin.file("update-desktop-database.count"));
    return static_cast<int>(std::count(counted.begin(), counted.end(), '\n'));
  };
  int code = -1;
  RunProgram({LUMIRA_PROGRAM, "--register"}, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(runs(), 1);

  int entries = 0;
  for (const auto& entry : fs::directory_iterator(data_ / "applications")) {
    // The desktop's tool leaves its cache in the same folder, and the validator is meant for
    // entries only.
    if (entry.path().extension() != ".desktop") continue;
    ++entries;
    int valid = -1;
    const std::string complaints = RunProgram({"desktop-file-validate", entry.path().string()}, &valid);
    EXPECT_EQ(valid, 0) << entry.path() << ": " << complaints;
  }
  EXPECT_GT(entries, 80);
  EXPECT_EQ(DefaultOf("image/jpeg"), "Lumira.1.jpg.desktop\n");
  EXPECT_EQ(DefaultOf("x-content/image-dcf"), "Lumira.1.camera.desktop\n");
  EXPECT_EQ(DefaultOf("image/png"), "other.desktop\n") << "a type of another program keeps its owner";
  const std::string camera = TempDir::read((data_ / "applications" / "Lumira.1.camera.desktop").string());
  // The line break in the searched text pins the end of the command line: the switch and the one
  // file are the last things on it.
  EXPECT_NE(camera.find(" --k %f\n"), std::string::npos) << camera;
  const std::string media = TempDir::read((data_ / "applications" / "Lumira.1.media.desktop").string());
  EXPECT_NE(media.find(" --exp %f\n"), std::string::npos) << media;
  // The program's own playlist type gets no entry of its own here, unlike the pictures and the
  // media.
  EXPECT_FALSE(fs::exists(data_ / "applications" / "Lumira.1.plr.desktop"));

  RunProgram({LUMIRA_PROGRAM, "--unregister"}, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(runs(), 2);
  // The search path goes back before the temporary folder with the script disappears at the end of
  // the test.
  setenv("PATH", oldPath.c_str(), 1);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data_ / "applications"))
    if (entry.path().extension() == ".desktop") left.push_back(entry.path().filename().string());
  // Comparing the whole list catches both mistakes at once: an own entry left behind and the other
  // program's entry removed.
  EXPECT_EQ(left, std::vector<std::string>{"other.desktop"});
  EXPECT_EQ(MimeApps(), before) << "the user's own lines stay byte for byte";
#else
  GTEST_SKIP() << "the program is not part of this build";
#endif
}

// The presentation player beside the program opens ".gvp" files from the
// desktop, with its own icon, until the program unregisters.
// Slow, about 11 s on two processors under the sanitizers: the program, xdg-mime and
// update-mime-database run several times.
TEST_F(RegistryHandlerTest, RegisterLetsThePlayerOpenPresentations) {
#ifdef LUMIRA_PROGRAM
  LUMIRA_REQUIRE_TOOL(HaveProgram("xdg-mime") && HaveProgram("update-mime-database"), "xdg-utils, shared-mime-info");
  const fs::path program = LUMIRA_PROGRAM;
  ASSERT_TRUE(fs::exists(program.parent_path() / "glimview")) << "the player is built beside the program";
  // A type the desktop already gives ".gvp" is taken as it stands; else
  // the player's own is declared.
  const std::string known = CDesktopAssociations().TypeOfExtension(".gvp");
  const std::string type = known.empty() ? "application/x-glimview" : known;
  int code = -1;
  RunProgram({LUMIRA_PROGRAM, "--register"}, &code);
  ASSERT_EQ(code, 0);
  const fs::path entry = data_ / "applications" / "Glimview.desktop";
  const std::string text = TempDir::read(entry.string());
  EXPECT_NE(text.find("Exec=" + (program.parent_path() / "glimview").string() + " %f\n"), std::string::npos) << text;
  EXPECT_NE(text.find("MimeType=" + type + ";\n"), std::string::npos) << text;
  const size_t icon = text.find("Icon=");
  ASSERT_NE(icon, std::string::npos) << text;
  // Skips the five characters of "Icon=" and stops before the line break. With the key at 10 and
  // the break at 23, the text starts at 15 and has 23 - 10 - 5 = 8 characters, enough for
  // "/a/b.png".
  const std::string iconPath = text.substr(icon + 5, text.find('\n', icon) - icon - 5);
  // The tool looks at the content, so an icon path that leads nowhere, or to a file that merely
  // ends in ".png", fails.
  EXPECT_EQ(RunProgram({"file", "-b", "--mime-type", iconPath}), "image/png\n") << iconPath;
  EXPECT_EQ(DefaultOf(type), "Glimview.desktop\n");
  // This file is what update-mime-database makes of the declared packages. Its lines hold a
  // weight, the type and the pattern, and the search starts at the colon so that the weight does
  // not matter.
  const std::string globs = TempDir::read((data_ / "mime" / "globs2").string());
  if (known.empty())
    EXPECT_NE(globs.find(":application/x-glimview:*.gvp"), std::string::npos) << "the desktop knows the type: " << globs;

  RunProgram({LUMIRA_PROGRAM, "--unregister"}, &code);
  ASSERT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(entry));
  // Removing the entry is not enough: the declaration of the type and the default in mimeapps.list
  // have to go as well, or the desktop would still point to a player that is not registered.
  EXPECT_FALSE(fs::exists(data_ / "mime" / "packages" / "Glimview-gvp.xml"));
  EXPECT_EQ(MimeApps().find("Glimview.desktop"), std::string::npos) << MimeApps();
#else
  GTEST_SKIP() << "the program is not part of this build";
#endif
}

// Types that the program held and another program took: one question per
// call at most, and its answer counts for every such type of the call.
TEST_F(RegistryHandlerTest, TakenOverTypesAreOfferedBackOnce) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("crudini"), "crudini");
  // The result counts questions that the user answered, not types restored: yes and no both give
  // 1, although no changes nothing. A remembered answer gives 0 and still restores both types.
  struct Case {
    const char* what;
    int answer;
    bool remembered;
    int result;
    const char* jpeg;  // the default afterwards
    const char* mp3;
  } cases[] = {
      {"yes restores every taken type", IDYES, false, 1, "Lumira.1.jpg.desktop", "Lumira.1.mp3.desktop"},
      {"no restores nothing and asks no more", IDNO, false, 1, "other.desktop", "player.desktop"},
      {"a remembered answer is used without a result", IDYES, true, 0, "Lumira.1.jpg.desktop",
       "Lumira.1.mp3.desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one test body, so the folders are emptied by hand. Otherwise the defaults
    // set for the case before would count as taken over from the start.
    SetUp();
    CKestruneApp app;
    // The types have to be known before the registration runs, since it takes its entries from
    // them.
    app.SetShellFileTypes(Rows());
    CRegistryHandler& handler = app.GetRegistryHandler();
    handler.RunRegisterAction();
    {
      // The counter-check: right after registering, the offer is allowed but there is nothing to
      // offer. The block ends this route before the next one is registered.
      AnsweringRoute quiet(IDNO);
      EXPECT_EQ(handler.CheckAssociations(true), 0);
      EXPECT_TRUE(quiet.ids.empty()) << "nothing was taken yet";
    }
    BOOL ours = FALSE;
    BOOL isDefault = FALSE;
    // Only .jpg and .jpe have this class, and the desktop keeps defaults by type and not by
    // extension, so asking for the second one shows that it follows the first.
    ASSERT_TRUE(handler.CheckAssociation("jpg_auto_file", ".jpe", ours, isDefault));
    EXPECT_TRUE(isDefault) << ".jpe shares image/jpeg with .jpg";

    // Two types are taken but one question is expected, so the handler has to collect what was
    // taken before it asks.
    SetDefault("image/jpeg", "other.desktop");
    SetDefault("audio/mpeg", "player.desktop");
    AnsweringRoute route(c.answer, c.remembered);
    EXPECT_EQ(handler.CheckAssociations(true), c.result);
    EXPECT_EQ(route.ids, std::vector<UINT>{CRegistryHandler::kRestoreQuestionId});
    std::string choice;
    ASSERT_EQ(handler.ReadUserChoice(".jpg", choice), ERROR_SUCCESS);
    // The choice comes back without the ending of the entry file, which is added here to compare
    // it with the table.
    EXPECT_EQ(choice + ".desktop", c.jpeg);
    ASSERT_EQ(handler.ReadUserChoice(".mp3", choice), ERROR_SUCCESS);
    EXPECT_EQ(choice + ".desktop", c.mp3);
    // After "no" the types are still in other hands, and after "yes" nothing is left to restore.
    // Without the offer both give 0, and the list of questions stays at one.
    EXPECT_EQ(handler.CheckAssociations(false), 0);
    EXPECT_EQ(route.ids.size(), 1u) << "without the offer nothing is asked";
  }
}

TEST_F(RegistryHandlerTest, ProgIdPrefixFromTheRegistrationName) {
  // The number comes from the version up to its first dot, not from the name: "Photo Studio 2024"
  // with "3.0" gives "PhotoStudio.3". Spaces and a number at the end of the name fall away. A
  // version without a dot gives no number, so "7" leaves "Lumira." with the dot at the end.
  const struct {
    const char* name;
    const char* version;
    const char* prefix;
  } cases[] = {
      {"Tavik Xyz Abc 6", "6.1.2.3", "XyzAbc.6"},
      {"Lumira", "1.0.0.466", "Lumira.1"},
      {"  Photo Studio 2024", "3.0", "PhotoStudio.3"},
      {"Lumira", "7", "Lumira."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CRegistryHandler::MakeProgIdPrefix(c.name, c.version), c.prefix) << c.name;
}

// The image-scanner database names one program: the newest that still exists.
TEST_F(RegistryHandlerTest, ImageScannerRegistrationKeepsANewerInstallation) {
  const char* key = "Software\\Tavik\\Common\\Database\\ImageScanner";
  // Writes the entry as another installation would have left it. The size of the path includes its
  // closing zero, as REG_SZ data should.
  const auto store = [&](const std::string& path, DWORD productHigh) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(handle, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  static_cast<DWORD>(path.size() + 1));
    BYTE version[52] = {};
    // The value goes in lowest byte first, whatever the machine's own order. 0x00090000 becomes 00
    // 00 09 00 at offsets 16 to 19, and the other bytes stay 0.
    for (int i = 0; i < 4; ++i) version[16 + i] = static_cast<BYTE>(productHigh >> (8 * i));
    RegSetValueEx(handle, "Version", 0, REG_BINARY, version, sizeof version);
    RegCloseKey(handle);
  };
  // A missing key and a missing value both read as an empty text: the buffer starts zeroed and
  // stays so when the query finds nothing.
  const auto stored = [&]() {
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return std::string();
    char path[260] = {};
    DWORD size = sizeof path;
    RegQueryValueEx(handle, "Path", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(handle);
    return std::string(path);
  };
  TempDir other;
  const std::string newer = other.write("newer", "x");
  // The registration holds paths in drive form, so the test stores and compares that form, while
  // the file itself is created and deleted under its Linux path.
  const std::string newerDrive = platform::ToDrivePath(newer);
  CKestruneApp app;
  CRegistryHandler& handler = app.GetRegistryHandler();

  store(newerDrive, 0x00090000);
  handler.RegisterImageScannerDatabase(true);
  EXPECT_EQ(stored(), newerDrive) << "a newer program that exists keeps the registration";
  handler.RegisterImageScannerDatabase(false);
  EXPECT_EQ(stored(), newerDrive) << "unregistering leaves another program's registration";

  // Only the file goes; the stored path and version are as before. The change of owner below
  // therefore comes from the check that the program still exists.
  fs::remove(newer);
  handler.RegisterImageScannerDatabase(true);
  EXPECT_EQ(stored(), app.GetModulePath()) << "the newer program is gone";
  // Now the entry names this program, and the same call that left the other one alone removes it.
  handler.RegisterImageScannerDatabase(false);
  EXPECT_EQ(stored(), "");
}

}  // namespace

namespace {

// The companion programs and the entries by which they find this one.
class CompanionTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
    // The application object is a member and exists before SetUp runs. Its install settings are
    // opened only here, once the variable names the common folder.
    ASSERT_TRUE(app_.OpenInstallSettings());
  }
  void TearDown() override { unsetenv("LUMIRA_COMMON_DIR"); }

  // Folder and file name are two separate values, as a burning program leaves them, and the
  // handler has to join them into one path.
  void BurnerKey(const std::string& name, const std::string& folder, const std::string& file) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, ("Software\\Tavik\\" + name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "ProgramPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                  static_cast<DWORD>(folder.size() + 1));
    RegSetValueEx(key, "ProgramEXE", 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                  static_cast<DWORD>(file.size() + 1));
    RegCloseKey(key);
  }

  TempDir common_;
  CKestruneApp app_;
};

TEST_F(CompanionTest, TheBurnerIsFoundByTheListedKeysInOrder) {
  TempDir programs;
  programs.write("burn.bin", "x");
  const std::string folder = platform::ToDrivePath(programs.path().string());
  // The key is there but its program is not, so the search has to check the file and go on to the
  // next name.
  BurnerKey("First", folder, "missing.bin");
  BurnerKey("Second", folder, "burn.bin");
  // The list is untidy on purpose. The names have to be trimmed and the empty item skipped:
  // "First" fails on its missing file, "Second" matches, and "Third", which has no key, is not
  // needed.
  app_.WriteInstallSetting("install", "BurnerRegKeys", " First ,, Second , Third");
  std::string path;
  ASSERT_TRUE(app_.GetRegistryHandler().FindBurnerProgram(path));
  EXPECT_EQ(path, folder + "\\burn.bin");
  app_.WriteInstallSetting("install", "BurnerRegKeys", "Third");
  EXPECT_FALSE(app_.GetRegistryHandler().FindBurnerProgram(path));
}

// Applying the file-types page with a type chosen is the user's agreement:
// the camera and disc handlers follow; applying it with none chosen is not.
TEST_F(CompanionTest, TheFileTypesPageIsWhereTheUserAgrees) {
  const fs::path camera = fs::path(std::getenv("XDG_DATA_HOME")) / "applications" / "Lumira.1.camera.desktop";
  // This fixture does not empty the applications folder, so an entry from an earlier test could
  // pass for one written here. The settings below are put back for the same reason.
  fs::remove(camera);
  app_.WriteSettingInt("FirstStart", "RegisteredAutoplay", 0);
  app_.WriteSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 0);
  app_.GetRegistryHandler().SetFileTypes({{".jpg", 27, 1, "jpg_auto_file", "JPEG picture", 3}});
  COptionsFileTypes page(app_);
  // Applying the page succeeds although nothing is chosen. Success alone is thus no sign of
  // agreement, and both the entry and the setting have to be looked at.
  ASSERT_TRUE(page.Register(FALSE, {{".jpg", false}}));
  EXPECT_FALSE(fs::exists(camera));
  EXPECT_EQ(app_.GetSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 0),
            0);
  ASSERT_TRUE(page.Register(FALSE, {{".jpg", true}}));
  EXPECT_TRUE(fs::exists(camera));
  EXPECT_EQ(app_.GetSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 0),
            1);
}

TEST_F(CompanionTest, SmallPathsAndTheMediaHandlersOfTheFirstStart) {
  CRegistryHandler& handler = app_.GetRegistryHandler();
  EXPECT_EQ(handler.GetAlbumServicePath(260), "/vuvo/qz");
  app_.WriteInstallSetting("Service", "ID_ADDON", "partner");
  EXPECT_EQ(handler.GetAlbumServicePath(260), "/vuvo/qz/partner");
  // The limit counts the closing zero, so 5 leaves room for four characters. Here a long path is
  // cut, while SetRetouroPath below refuses one.
  EXPECT_EQ(handler.GetAlbumServicePath(5), "/vuv");

  EXPECT_EQ(handler.SetRetouroPath(std::string(300, 'x')), 0) << "a path too long is refused, not cut";
  // The result is the stored size with its closing zero: 16 characters and 1. The path set here is
  // also what RegisterWithViewer passes on at the end of this test.
  EXPECT_EQ(handler.SetRetouroPath("C:\\tools\\retouro"), 17);

  const fs::path data = std::getenv("XDG_DATA_HOME");
  const fs::path config = std::getenv("XDG_CONFIG_HOME");
  const fs::path camera = data / "applications" / "Lumira.1.camera.desktop";
  fs::remove(camera);
  fs::remove(config / "mimeapps.list");
  app_.WriteSettingInt("FirstStart", "RegisteredAutoplay", 0);
  app_.WriteSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 0);
  // Without the agreement the call must leave no trace and must not mark itself as done. A mark
  // set now would keep the handlers away for good, even after the user agrees.
  handler.EnsureAutoPlay();
  EXPECT_FALSE(fs::exists(camera)) << "not before the user agreed";
  EXPECT_FALSE(fs::exists(config / "mimeapps.list"));
  EXPECT_EQ(app_.GetSettingInt("FirstStart", "RegisteredAutoplay", 0), 0) << "still to do once agreed";
  app_.WriteSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 1);
  handler.EnsureAutoPlay();
  EXPECT_TRUE(fs::exists(camera));
  EXPECT_EQ(app_.GetSettingInt("FirstStart", "RegisteredAutoplay", 0), 1);
  // Deleting the entry makes a second registration visible: were the call to run again, the file
  // would be back. The mark set by the call before stops it.
  fs::remove(camera);
  handler.EnsureAutoPlay();
  EXPECT_FALSE(fs::exists(camera)) << "only once until the setting is reset";

  handler.RegisterWithViewer(true);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Tavik\\Tavikviewer", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  char value[260] = {};
  DWORD size = sizeof value;
  ASSERT_EQ(RegQueryValueEx(key, "RetouroPath", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, "C:\\tools\\retouro");
  // The query has replaced size with the length of the first value. It is set back to the whole
  // buffer, or a longer second path would not fit.
  size = sizeof value;
  ASSERT_EQ(RegQueryValueEx(key, "LumiraPath", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(value), app_.GetModulePath());
  RegCloseKey(key);
}

}  // namespace
