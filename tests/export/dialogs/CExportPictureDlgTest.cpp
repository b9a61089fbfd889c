// The picture-export dialog run in its own modal loop: a target folder that
// cannot be made keeps it open with the settings untouched, edits on the
// expert page reach the profile file on OK and none on Cancel, and a
// profile fixed by the caller opens simple and remembers nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "app/shell/CRegistryHandler.h"
#include "audio/convert/CBatchConverter.h"
#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/PictureExportPresets.h"
#include "export/dialogs/CExportPictureDlg.h"
#include "export/dialogs/CExportPictureDlgNoUseCase.h"
#include "export/dialogs/CExportPictureDlgUseCase.h"
#include "export/dialogs/RegisterPictureExport.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "imaging/export/CImageExport.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/files/ShownPath.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/info/InformationTemplate.h"

namespace {

using lumira::test::TempDir;
using Page = CExportPictureDlgNoUseCase;
using Expert = CExportPictureDlgExpert;

// The dialog, the settings and the conversion target take paths in drive form, while
// std::filesystem needs the Linux one. Tests therefore keep dir.path() for looking at the disk and
// pass Drive() of it to the code under test.
std::string Drive(const std::filesystem::path& path) { return platform::ToDrivePath(path.string()); }

// A file that cannot be opened reads as an empty string, so a comparison of contents means
// something only once the file is known to exist.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns the page that holds the control, not the control itself. EnumChildWindows visits the
// windows below the host and GetDlgItem asks each for a direct child with the id; the first match
// ends the walk, and null means that no page has it. The callback cannot capture anything, as it
// has to convert to a plain function pointer, so the id and the result travel through the LPARAM.
HWND FindChildWith(HWND host, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  ::EnumChildWindows(
      host,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (!::GetDlgItem(child, s->id)) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Follows the new text with the change notification an edit field gives its parent. SendMessage
// returns after the page has handled it, so a test can read fields that depend on this one in its
// next statement.
void SetText(HWND page, int id, const std::string& text) {
  ::SetWindowText(::GetDlgItem(page, id), text.c_str());
  ::SendMessage(page, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
}

// The buffer holds 255 characters and the terminator; longer text is cut.
std::string Text(HWND page, int id) {
  char text[256] = {};
  ::GetDlgItemText(page, id, text, sizeof text);
  return text;
}

CRVIniFile UserSettings() {
  CRVIniFile settings;
  GetConfigurationManager()->GetUserSettings(settings);
  return settings;
}

// Starts each test from the same stored settings: choice 1, expert mode on and no remembered
// conversion folder. The expectations that something was left alone compare against exactly these
// values, so changing one here means changing those tests too.
class CExportPictureDlgTest : public testing::Test {
 protected:
  // One common folder serves the whole suite. The variable is set before the first fixture is
  // built, because the constructor already works with settings and profiles.
  static void SetUpTestSuite() {
    common_ = new TempDir;
    setenv("LUMIRA_COMMON_DIR", common_->path().c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("LUMIRA_COMMON_DIR");
    delete common_;
  }
  CExportPictureDlgTest() {
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
    // Clears what an earlier test left of the profiles: the test of the impossible folder expects
    // no profile file to exist at its end.
    CExportPictureList::Deinstall();
    CRVIniFile settings = UserSettings();
    settings.WriteInt(Page::kSection, "RadioButton", 1);
    settings.WriteInt(Page::kSection, "ExpertMode", 1);
    settings.WriteString("ENCODE", "BitmapConversionPath", "");
  }
  // The body runs before the members are destroyed, so neither the application object nor the
  // dialog code is left pointing at a window or application that is gone. Since main is declared
  // after app, it would otherwise die while app still pointed to it.
  ~CExportPictureDlgTest() override {
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
  }
  static inline TempDir* common_ = nullptr;
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  TempDir dir;
  CImageExport exporter;
};

TEST_F(CExportPictureDlgTest, AFolderThatCannotBeMadeKeepsTheDialogOpenAndTheSettingsAsTheyWere) {
  dir.write("taken", "a file where the folder should be");
  // The parent of this folder is a plain file, so creating it has to fail whatever rights the test
  // runs with.
  const std::string target = Drive(dir.path() / "taken" / "below");
  ui_test::ScriptedBox<CExportPictureDlg> dialog(Drive(dir.path()), &exporter, &main);
  std::string shown;
  bool stillOpen = false;
  dialog.onShown = [&](CExportPictureDlg& self) {
    HWND page = FindChildWith(self.m_hWnd, Page::kFolderEdit);
    ASSERT_NE(page, nullptr);
    // Picks another profile than the stored one, so that a choice saved too early would show. The
    // stored number counts from zero: profile button 1 + 1 goes with the value 1, and this one
    // would give 2.
    ui_test::Click(page, Page::kProfile1 + 2);
    SetText(page, Page::kFolderEdit, target);
    // Queued before the click, because OK brings up a message box and the click does not return
    // until that box is gone. The queued call runs inside the box's own loop and takes its text.
    main.Later([&] { shown = ui_test::TakeInformation(); });
    ui_test::Click(self.m_hWnd, IDOK);
    stillOpen = ::IsWindowVisible(self.m_hWnd);
    // The refused OK leaves the modal loop running, so the test has to end it itself. The
    // visibility is read before this, as it would say nothing afterwards.
    self.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_NE(shown.find("Invalid path."), std::string::npos) << shown;
  EXPECT_NE(shown.find(platform::ShownPath(target)), std::string::npos) << "named in Linux form: " << shown;
  EXPECT_EQ(UserSettings().GetInt(Page::kSection, "RadioButton", -1), 1) << "the settings are untouched";
  EXPECT_FALSE(std::filesystem::exists(CExportPictureList::GetFilePath(false).GetString()));
}

// Runs the dialog twice on the same profile file. The first run changes the width and presses OK,
// and the file is read back from disk to show that the edit arrived; the second changes the width
// again, presses Cancel and compares the file byte by byte.
TEST_F(CExportPictureDlgTest, ExpertEditsReachTheProfileFileOnOkAndNotOnCancel) {
  const std::string out = Drive(dir.path() / "new" / "folder");
  std::string height, detail;
  // Height and detail are taken right after the width is typed, while the dialog is open, since
  // the controls are gone once DoModal returns. At the profile's 4:3 ratio a width of 640 gives
  // 640 * 3 / 4 = 480.
  const auto edit = [&](CExportPictureDlg& self, int button) {
    HWND page = FindChildWith(self.m_hWnd, Page::kFolderEdit);
    HWND expert = FindChildWith(self.m_hWnd, Expert::kWidthEdit);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(expert, nullptr);
    EXPECT_TRUE(::IsWindowVisible(expert)) << "expert mode as it was left";
    ui_test::Click(page, Page::kProfile1 + 1);
    SetText(expert, Expert::kWidthEdit, "640");
    height = Text(expert, Expert::kHeightEdit);
    detail = Text(page, Page::kDetail);
    SetText(page, Page::kFolderEdit, out);
    ui_test::Click(self.m_hWnd, button);
  };
  {
    ui_test::ScriptedBox<CExportPictureDlg> dialog(Drive(dir.path()), &exporter, &main);
    dialog.onShown = [&](CExportPictureDlg& self) { edit(self, IDOK); };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(height, "480") << "4:3 keeps the height in step";
    EXPECT_NE(detail.find("Width: 640, Height: 480"), std::string::npos) << detail;
    EXPECT_EQ(dialog.GetChosenProfile().id, 2);
    EXPECT_EQ(dialog.GetChosenProfile().GetWidth(), 640);
    EXPECT_EQ(dialog.GetChoice().folder, out);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "new" / "folder")) << "the target folder is made";
  EXPECT_EQ(UserSettings().GetInt(Page::kSection, "RadioButton", -1), 1);
  EXPECT_EQ(UserSettings().GetString("ENCODE", "BitmapConversionPath", "").str(), out);
  std::string file;
  ASSERT_TRUE(platform::ToLinuxPath(CExportPictureList::GetFilePath(false).GetString(), file));
  CExportPictureList saved;
  // A list of its own, filled from the file, so the check does not rest on profiles the dialog
  // still holds in memory.
  ASSERT_TRUE(saved.ReadFrom(CExportPictureList::GetFilePath(false)));
  EXPECT_EQ(saved.FindById(2)->GetStoredWidth(), 640);
  EXPECT_EQ(saved.FindById(2)->GetStoredHeight(), 480);

  // Taken after the first dialog has closed and its file has been read successfully, so the later
  // comparison is between real contents and not two empty strings.
  const std::string before = ReadBytes(file);
  {
    ui_test::ScriptedBox<CExportPictureDlg> dialog(Drive(dir.path()), &exporter, &main);
    dialog.onShown = [&](CExportPictureDlg& self) {
      HWND expert = FindChildWith(self.m_hWnd, Expert::kWidthEdit);
      SetText(expert, Expert::kWidthEdit, "1000");
      ui_test::Click(self.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(ReadBytes(file), before) << "Cancel leaves the profile file as it was";
}

TEST_F(CExportPictureDlgTest, UserProfilesAreCopiedRenamedAndDeletedButSystemOnesOnlyCopied) {
  const std::string out = Drive(dir.path());
  ui_test::ScriptedBox<CExportPictureDlg> dialog(out, &exporter, &main);
  // Both flags start as the opposite of what is expected, so the test also fails if the dialog
  // never gets as far as setting them.
  bool renameForSystem = true, deleteForCopy = false;
  dialog.onShown = [&](CExportPictureDlg& self) {
    HWND page = FindChildWith(self.m_hWnd, Page::kFolderEdit);
    ui_test::Click(page, Page::kProfile1);
    renameForSystem = ::IsWindowEnabled(::GetDlgItem(page, Page::kRenameProfile));
    // Copying also selects the copy: the delete button checked next and the renaming below both
    // act on the new profile and no longer on the system one.
    ui_test::Click(page, Page::kCopyProfile);
    deleteForCopy = ::IsWindowEnabled(::GetDlgItem(page, Page::kDeleteProfile));
    // Renaming opens a second modal box from within the click, so its answer is queued beforehand.
    // It finds the box by title, fills in the name and presses OK, after which the click returns
    // and the dialog itself can be confirmed.
    main.Later([&] {
      HWND box = ui_test::FindBox("Rename profile");
      ASSERT_NE(box, nullptr);
      ::SetDlgItemText(box, 6373, "Mine");
      ui_test::Click(box, IDOK);
    });
    ui_test::Click(page, Page::kRenameProfile);
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(renameForSystem);
  EXPECT_TRUE(deleteForCopy);
  EXPECT_EQ(dialog.GetChosenProfile().displayName, "Mine");
  EXPECT_GT(dialog.GetChosenProfile().id, 15);
  CExportPictureList saved;
  ASSERT_TRUE(saved.ReadFrom(CExportPictureList::GetFilePath(false)));
  ASSERT_NE(saved.FindById(dialog.GetChosenProfile().id), nullptr);
  EXPECT_EQ(saved.FindById(dialog.GetChosenProfile().id)->displayName, "Mine");
  EXPECT_EQ(saved.FindById(1)->displayName, "Best quality") << "the system profile stays";
}

// Goes through the conversion manager instead of building the dialog, and checks what comes back
// in the encoder settings and the target. The caller's flags arrive in both with either button,
// while size and folder are taken over on OK alone.
TEST_F(CExportPictureDlgTest, AConversionsPhotosTakeTheChosenSizeFolderAndTheCallersFlags) {
  // Needed wherever the manager is to open the dialog; the tests that build the dialog themselves
  // do without it.
  RegisterPictureExport();
  const std::string out = Drive(dir.path() / "copies");
  CConversionManager manager;
  struct Case {
    const char* what;
    // The Cancel case has to come first. Both cases share the folder "copies", and Cancel is shown
    // to create nothing by that folder's absence, which could not be seen once OK had made it.
    int button;
    bool ok;
  } const cases[] = {{"Cancel changes nothing", IDCANCEL, false}, {"OK takes the choice", IDOK, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The braces zero the settings, and the width is still expected to be 0 after Cancel.
    TEncoderSettings settings{};
    InitEncoderSettings(kEncoderPicture, &settings, false);
    CEncFileInfo target;
    target.SetSubFolder("Trip");
    // Has to exist before the manager is called, since that call returns only when the dialog has
    // been closed. The answer finds the pages by their controls because the manager, not the test,
    // owns the dialog object.
    lumira::test::ModalAnswers answers({[&](HWND dialog) {
      HWND page = FindChildWith(dialog, Page::kFolderEdit);
      HWND expert = FindChildWith(dialog, Expert::kWidthEdit);
      ASSERT_NE(page, nullptr);
      ASSERT_NE(expert, nullptr);
      ui_test::Click(page, Page::kProfile1 + 1);
      SetText(expert, Expert::kWidthEdit, "640");
      SetText(page, Page::kFolderEdit, out);
      ui_test::Click(dialog, c.button);
    }});
    const DWORD flags = CConversionManager::kFlagSlideshow | CConversionManager::kFlagPictureComment;
    EXPECT_EQ(manager.RunPictureExportDialog(&settings, &target, flags, 0, nullptr, "Convert"), c.ok);
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kOption200), 1) << "the comment box is offered";
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kSlideshow), 1);
    EXPECT_TRUE(target.GetOption(CEncFileInfo::kSlideshowList));
    // The checks above hold for both buttons; from here on the cases differ, and a cancelled one
    // ends after showing that no size and no folder were taken.
    if (!c.ok) {
      EXPECT_EQ(GetAreaInt(settings.area, picture_area::kWidth), 0);
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "copies"));
      continue;
    }
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kResize), 1);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kWidth), 640);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kHeight), 480);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kConvertFormat), 1) << "a new size is written anew";
    EXPECT_EQ(reinterpret_cast<const char*>(settings.area + picture_area::kExtension)[0], '.');
    CString folder;
    target.GetTargetFolder(folder);
    // Finding the text at position 0 with rfind is a prefix test, so a closing backslash on the
    // folder does not matter.
    EXPECT_EQ(std::string(folder.GetString()).rfind(out, 0), 0u) << folder.GetString();
    EXPECT_TRUE(target.GetSubFolder().IsEmpty()) << "the chosen folder holds the copies";
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "copies"));
  }
}

// The fourth argument fixes the profile. The fixture has stored expert mode as on, so a dialog
// that opens simple shows that the stored mode is not consulted here.
TEST_F(CExportPictureDlgTest, AFixedProfileOpensSimpleAndRemembersNeitherModeNorFolder) {
  const std::string out = Drive(dir.path() / "fixed");
  ui_test::ScriptedBox<CExportPictureDlg> dialog(out, &exporter, &main, 12);
  std::string description, detail;
  bool expertShown = true, expertAfterAdvanced = false;
  long gap = -1;
  dialog.onShown = [&](CExportPictureDlg& self) {
    HWND page = FindChildWith(self.m_hWnd, CExportPictureDlgUseCase::kDetail);
    HWND expert = FindChildWith(self.m_hWnd, Expert::kWidthEdit);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(FindChildWith(self.m_hWnd, Page::kFolderEdit), nullptr) << "no profile or folder choice";
    expertShown = ::IsWindowVisible(expert);
    description = Text(page, CExportPictureDlgUseCase::kDescription);
    detail = Text(page, CExportPictureDlgUseCase::kDetail);
    ui_test::Click(self.m_hWnd, CExportPictureDlg::kAdvanced);
    expertAfterAdvanced = ::IsWindowVisible(expert);
    RECT pageRect{}, expertRect{};
    ::GetWindowRect(page, &pageRect);
    ::GetWindowRect(expert, &expertRect);
    // Measured after Advanced, when the expert page is in view. Both edges are screen coordinates:
    // a short page ending at 200 and an expert page starting at 210 give 10, while overlapping
    // pages would give a negative gap.
    gap = expertRect.top - pageRect.bottom;
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(expertShown) << "simple whatever ExpertMode says";
  EXPECT_TRUE(expertAfterAdvanced);
  EXPECT_GE(gap, 0);
  EXPECT_LT(gap, 30) << "the expert page follows the short page without the free page's room";
  EXPECT_EQ(description, "The settings entered here will be used.");
  EXPECT_NE(detail.find("800"), std::string::npos) << detail;
  EXPECT_EQ(dialog.GetChosenProfile().id, 12);
  EXPECT_EQ(dialog.GetChoice().folder, out + "\\") << "the target's folder, as a folder";
  EXPECT_TRUE(dialog.GetChoice().newName.empty()) << "the photos keep their names";
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "fixed"));
  EXPECT_EQ(UserSettings().GetInt(Page::kSection, "ExpertMode", -1), 1) << "the mode is not saved";
  // The fallback "x" tells an empty entry from a missing one: the result is empty because the
  // fixture's entry is there and still holds nothing.
  EXPECT_EQ(UserSettings().GetString("ENCODE", "BitmapConversionPath", "x").str(), "") << "nor the folder";
}

// Here the fixed profile comes from the settings record and not from a constructor argument. The
// size has to follow that profile, while folder, naming mode and file name have to come back as
// the caller set them.
TEST_F(CExportPictureDlgTest, APresetRecordOpensOnlyItsProfileAndKeepsTheCallersFolderAndNames) {
  RegisterPictureExport();
  CConversionManager manager;
  struct Case {
    int profile;
    int width, height;
  } const cases[] = {{kPictureProfileEmail, 800, 600}, {kPictureProfileTelevision, 1440, 1152}};
  for (const Case& c : cases) {
    SCOPED_TRACE("profile " + std::to_string(c.profile));
    // A folder per profile, so that finding it at the end proves that this pass made it and not
    // the one before.
    const std::string out = Drive(dir.path() / ("preset" + std::to_string(c.profile)));
    TEncoderSettings settings;
    InitPictureExportSettings(settings, c.profile);
    CEncFileInfo target;
    target.SetDestinationFolder(out.c_str());
    target.SetNamingMode(1);
    target.SetFileName("TVJPEG");
    std::string detail;
    // Starts as true, so that an answer that never ran cannot pass for a page without a folder
    // field.
    bool choice = true;
    lumira::test::ModalAnswers answers({[&](HWND dialog) {
      HWND page = FindChildWith(dialog, CExportPictureDlgUseCase::kDetail);
      ASSERT_NE(page, nullptr) << "the fixed-profile page";
      choice = FindChildWith(dialog, Page::kFolderEdit) != nullptr;
      detail = Text(page, CExportPictureDlgUseCase::kDetail);
      ui_test::Click(dialog, IDOK);
    }});
    ASSERT_TRUE(manager.RunPictureExportDialog(&settings, &target, 0, 0, nullptr, "Convert"));
    EXPECT_EQ(answers.answered, 1);
    EXPECT_FALSE(choice) << "neither profile nor folder can be chosen";
    EXPECT_NE(detail.find(std::to_string(c.width)), std::string::npos) << detail;
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kResize), 1) << "the profile from the file is applied";
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kWidth), c.width);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kHeight), c.height);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kPresetProfile), c.profile);
    CString folder;
    target.GetTargetFolder(folder);
    EXPECT_EQ(std::string(folder.GetString()).rfind(out, 0), 0u) << folder.GetString();
    EXPECT_EQ(target.GetNamingMode(), 1) << "the caller's names stay";
    EXPECT_EQ(target.GetFileName(), CString("TVJPEG"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ("preset" + std::to_string(c.profile))));
  }
  EXPECT_EQ(UserSettings().GetString("ENCODE", "BitmapConversionPath", "x").str(), "") << "nothing remembered";
}

// Follows a name from the target and the stored settings into the field and back to the target. A
// stored name goes before the target's own: with "Stored" saved and "Trip" in the target the field
// shows "Stored". Typing "Beach\Day" hands back "Beach_Day", since a backslash would split the
// name into folder and file. Clearing the field turns the naming mode from 1 to 0 and leaves
// "Trip" in place.
TEST_F(CExportPictureDlgTest, AFreeExportOffersTheTargetsOwnNameAndHandsTheChosenNameBack) {
  RegisterPictureExport();
  CConversionManager manager;
  struct Case {
    const char* what;
    int namingMode;       // the caller's target
    const char* stored;   // ExportDlg\FileName
    bool change;          // "Filename will be changed:" as the page opens
    const char* shown;    // in the name field
    const char* typed;    // null: the field is left alone
    int mode;             // the target's after OK
    const char* name;
  } const cases[] = {
      {"photos that keep their names offer a new one", 0, "", false, "New file name", nullptr, 0, "Trip"},
      {"a named target offers its own name", 1, "", true, "Trip", nullptr, 1, "Trip"},
      {"the name last typed wins", 1, "Stored", true, "Stored", "Beach\\Day", 1, "Beach_Day"},
      {"an emptied name keeps the target's", 1, "", true, "Trip", "", 0, "Trip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Written anew for each case, so that no case depends on the name or the tick that the OK of
      // the one before left behind.
      CRVIniFile settings = UserSettings();
      settings.WriteString(Page::kSection, "FileName", c.stored);
      settings.WriteInt(Page::kSection, "ChangeFileName", c.change ? 1 : 0);
    }
    const std::string out = Drive(dir.path() / "named");
    TEncoderSettings settings{};
    InitEncoderSettings(kEncoderPicture, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder(out.c_str());
    target.SetNamingMode(c.namingMode);
    target.SetFileName("Trip");
    std::string shown;
    lumira::test::ModalAnswers answers({[&](HWND dialog) {
      HWND page = FindChildWith(dialog, Page::kNameEdit);
      ASSERT_NE(page, nullptr);
      shown = Text(page, Page::kNameEdit);
      // An empty string is not null: the last case does clear the field, while the first two leave
      // it as it opened.
      if (c.typed) SetText(page, Page::kNameEdit, c.typed);
      ui_test::Click(dialog, IDOK);
    }});
    ASSERT_TRUE(manager.RunPictureExportDialog(&settings, &target, 0, 0, nullptr, "Convert"));
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(target.GetNamingMode(), c.mode);
    EXPECT_EQ(target.GetFileName().str(), c.name);
  }
}

// The comment ends up in one place: drawn into the picture it is removed from the target,
// otherwise the target keeps it. The caller's flag is the same in both cases, and the choice on
// the expert page alone decides.
TEST_F(CExportPictureDlgTest, ACommentDrawnIntoThePicturesIsNotKeptAsTheirText) {
  RegisterPictureExport();
  CConversionManager manager;
  struct Case {
    const char* what;
    int effects;  // the expert page's radio
    bool drawn;
  } const cases[] = {{"locked edits draw the comment", Expert::kEffectsApply, true},
                     {"plain copies have no comment drawn", Expert::kEffectsNo, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TEncoderSettings settings{};
    InitEncoderSettings(kEncoderPicture, &settings, false);
    CEncFileInfo target;
    target.SetDestinationFolder(Drive(dir.path() / "commented").c_str());
    target.SetComment("Sunset over the bay");
    lumira::test::ModalAnswers answers({[&](HWND dialog) {
      HWND page = FindChildWith(dialog, Page::kComment);
      HWND expert = FindChildWith(dialog, c.effects);
      ASSERT_NE(page, nullptr);
      ASSERT_NE(expert, nullptr);
      // Comes before the comment box is looked at, because this choice decides whether the box can
      // be ticked.
      ui_test::Click(expert, c.effects);
      // The tick is set directly, which would work on a disabled box too; the test for enabled
      // keeps the answer to what a user could do.
      if (HWND box = ::GetDlgItem(page, Page::kComment); ::IsWindowEnabled(box))
        ::SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
      ui_test::Click(dialog, IDOK);
    }});
    ASSERT_TRUE(manager.RunPictureExportDialog(&settings, &target, CConversionManager::kFlagPictureComment, 0, nullptr,
                                               "Convert"));
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kApplyEdits), c.drawn ? 1 : 0);
    EXPECT_EQ(GetAreaInt(settings.area, picture_area::kDrawComment), c.drawn ? 1 : 0);
    EXPECT_EQ(target.GetComment().str(), c.drawn ? "" : "Sunset over the bay");
  }
}

TEST_F(CExportPictureDlgTest, TheFolderChoiceOpensAtAFolderEvenWhenTheFieldNamesNone) {
  const std::string conversion = Drive(dir.path() / "conversion");
  // Replaces the empty folder the fixture stores. The folder is named in the settings but not
  // created on disk, and the first two cases still expect it to be offered.
  UserSettings().WriteString("ENCODE", "BitmapConversionPath", conversion.c_str());
  dir.write("photo.jpg", "not a folder");
  std::filesystem::create_directory(dir.path() / "kept");
  struct Case {
    const char* what;
    std::string typed;
    std::string offered;  // in the field as the folder dialog opens
  } const cases[] = {
      {"a file gives way to the conversion folder", Drive(dir.path() / "photo.jpg"), conversion},
      {"a folder that is gone too", Drive(dir.path() / "gone"), conversion},
      {"a folder stays", Drive(dir.path() / "kept"), Drive(dir.path() / "kept")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::ScriptedBox<CExportPictureDlg> dialog(Drive(dir.path()), &exporter, &main);
    std::string offered;
    int answered = 0;
    dialog.onShown = [&](CExportPictureDlg& self) {
      HWND page = FindChildWith(self.m_hWnd, Page::kFolderEdit);
      ASSERT_NE(page, nullptr);
      // Typed as the user sees paths.
      SetText(page, Page::kFolderEdit, platform::ShownPath(c.typed));
      // Built inside the outer dialog's callback, as the folder dialog opens from the click below.
      // While that dialog is open the answer reads the page's field, not the folder dialog, and
      // then cancels it.
      lumira::test::ModalAnswers answers({[&](HWND folders) {
        offered = Text(page, Page::kFolderEdit);
        ::SendMessage(folders, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }});
      ui_test::Click(page, Page::kPathButton);
      // Copied out because the answers object ends with this callback, while the check stands
      // after DoModal.
      answered = answers.answered;
      ui_test::Click(self.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(answered, 1);
    // The field shows the folder as the user knows it.
    EXPECT_EQ(offered.rfind(platform::ShownPath(c.offered), 0), 0u) << offered;
  }
}

// Takes the email profile through a whole batch, with one photo lying and one standing, and reads
// the sizes of the written files. One question is expected for the run, not one per photo.
TEST_F(CExportPictureDlgTest, ABatchRunOnTheEmailProfileAsksOnItsFixedPageAndShrinksThePhotos) {
  RegisterPictureExport();
  std::filesystem::create_directory(dir.path() / "photos");
  CFileInfoArray records;
  for (const auto& [name, width, height] :
       {std::tuple{"wide.jpg", 1600, 1200}, std::tuple{"tall.jpg", 1200, 1600}}) {
    const std::string path = (dir.path() / "photos" / name).string();
    // Three bytes per pixel, all of one value. The cast comes first so that the product is
    // computed as size_t: 1600 * 1200 * 3 is 5,760,000 bytes.
    std::vector<uint8_t> bits(static_cast<size_t>(width) * height * 3, 0x60);
    ASSERT_TRUE(lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), width, height, false, 90));
    auto* record = new CFileInfo;
    record->SetPath(Drive(path).c_str());
    record->SetDisplayName(name);
    record->SetType(FileTypePicture);
    records.Add(record);
  }
  CBatchConverterParams params;
  params.convert = TRUE;
  params.encoderType = kEncoderPicture;
  params.exportProfile = kPictureProfileEmail;
  params.askSettings = TRUE;
  std::string detail;
  lumira::test::ModalAnswers answers({[&](HWND dialog) {
    HWND page = FindChildWith(dialog, CExportPictureDlgUseCase::kDetail);
    ASSERT_NE(page, nullptr) << "the fixed-profile page";
    detail = Text(page, CExportPictureDlgUseCase::kDetail);
    ui_test::Click(dialog, IDOK);
  }});
  CBatchConverter converter;
  CFileInfoArray results;
  // The expected 1 is not a count of photos: two go in, and both copies are looked for below.
  ASSERT_EQ(converter.ConvertFiles(Drive(dir.path() / "mail").c_str(), records, results, params, nullptr), 1);
  EXPECT_EQ(answers.answered, 1);
  EXPECT_NE(detail.find("800"), std::string::npos) << detail;
  // Photos are fitted into 800 by 600 with their proportions kept, by the smaller of the two
  // factors. For 1600 by 1200 both are 0.5, giving 800 by 600. For 1200 by 1600 they are 0.667 and
  // 0.375, and 0.375 gives 450 by 600.
  for (const auto& [name, width, height] : {std::tuple{"wide.jpg", 800, 600}, std::tuple{"tall.jpg", 450, 600}}) {
    SCOPED_TRACE(name);
    int w = 0, h = 0;
    ASSERT_TRUE(lumira::imaging::ReadJpegFileSize((dir.path() / "mail" / name).c_str(), w, h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
  }
  // The test's main window keeps no catalogue to tell of the new files.
  DiscardQueuedFileChanges(main.m_hWnd);
}

TEST_F(CExportPictureDlgTest, UnregisteringTheProgramDeletesTheUsersProfileFile) {
  RegisterPictureExport();
  CExportPictureList profiles;
  profiles.LoadSystemProfiles();
  ASSERT_TRUE(profiles.Save());
  const std::string file = CExportPictureList::GetFilePath(false).str();
  std::string linuxPath;
  ASSERT_TRUE(platform::ToLinuxPath(file, linuxPath));
  // Without this the last check would also pass if the file had never been written.
  ASSERT_TRUE(std::filesystem::exists(linuxPath));
  CRegistryHandler::RemoveUserFiles();
  EXPECT_FALSE(std::filesystem::exists(linuxPath)) << "the next start copies the installed profiles again";
}

// Nothing presses a button here: the callback is empty, so the dialog has to end itself with
// Cancel. The message naming the unknown id comes up during DoModal, which is why taking it is
// queued first.
TEST_F(CExportPictureDlgTest, AFixedProfileThatDoesNotExistEndsWithCancel) {
  ui_test::ScriptedBox<CExportPictureDlg> dialog(Drive(dir.path()), &exporter, &main, 99);
  dialog.onShown = [](CExportPictureDlg&) {};
  std::string shown;
  main.Later([&] { shown = ui_test::TakeInformation(); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_NE(shown.find("99"), std::string::npos) << shown;
}

// Key messages as the keyboard sends them: the scan code in bits 16-23.
LPARAM ScanCode(int code) { return (static_cast<LPARAM>(code) << 16) | 1; }

TEST_F(CExportPictureDlgTest, AdvancedAndCancelAnswerTheirDefaultKeys) {
  ui_test::ScriptedBox<CExportPictureDlg> dialog(Drive(dir.path()), &exporter, &main);
  bool before = false, afterE = true, handledE = false;
  dialog.onShown = [&](CExportPictureDlg& self) {
    HWND expert = FindChildWith(self.m_hWnd, Expert::kWidthEdit);
    ASSERT_NE(expert, nullptr);
    // Keys typed into a text field stay there.
    ::SetFocus(::GetDlgItem(self.m_hWnd, CExportPictureDlg::kAdvanced));
    before = ::IsWindowVisible(expert);
    // The key posts its command: look once that has been handled.
    handledE = self.CKeyboardHandlerBase::OnKeyDown('E', 1, 0x12);
    // The window handle is captured by value because it is a local of the callback, which has
    // returned by the time this runs. The dialog and the flags outlive it and can be captured by
    // reference.
    main.Later([&, expert] {
      afterE = ::IsWindowVisible(expert);
      // Posted and not called directly, so Escape passes through the dialog's message loop like a
      // typed key, and this callback is finished before the dialog closes.
      self.PostMessage(WM_KEYDOWN, VK_ESCAPE, ScanCode(0x01));
    });
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(before) << "expert mode as it was left";
  EXPECT_TRUE(handledE);
  EXPECT_FALSE(afterE) << "E switches to the simple form";
}

}  // namespace
