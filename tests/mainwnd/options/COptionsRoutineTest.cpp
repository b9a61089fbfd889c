#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVFileItem.h"
#include "browser/stores/CFavoritenList.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/settings/IRegistryListener.h"
#include "mainwnd/options/COptionsRoutine.h"
#include "ui/options/IOptionsServices.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/options/SheetDriver.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Every "[section] key = value" line of a settings file.
std::vector<std::string> Lines(const std::string& path) {
  // The "lines" format puts section, key and value on one line, as in "[ Setup ] Timebase = 3".
  // Tests below compare and replace whole lines, so they depend on this exact spelling.
  const std::string text = RunProgram({"crudini", "--get", "--format=lines", path});
  std::vector<std::string> lines;
  size_t start = 0;
  // A line counts when its newline is found; a rest without one is dropped.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Shows each page of the options in turn and hands its window and caption
// to `visit`, then the sheet's own window as "sheet"; then cancels. The
// visitor is called while `routine.ShowOptions` runs.
void VisitPages(COptionsRoutine& routine, std::function<void(HWND, const std::string&)> visit) {
  // This merely stores the walk; nothing is visited until the caller runs ShowOptions. The visitor
  // is moved into the stored function because the parameter is gone by then, while what the
  // visitor itself refers to must still be alive.
  routine.m_runSheet = [visit = std::move(visit)](COptiPropSheet& sheet, COptionsPages&) {
    return ui_test::RunSheet(sheet, [&] {
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        // A property page gets its window when it is first activated, so the page is made active
        // before its m_hWnd is handed out. Being active also makes its controls count as visible.
        ASSERT_TRUE(sheet.SetActivePage(i));
        CPropertyPage* page = sheet.GetActivePage();
        visit(page->m_hWnd, page->GetCaption().GetString());
      }
      visit(sheet.m_hWnd, "sheet");
      // Ending with Cancel keeps the walk from committing values. Callers check for IDCANCEL to
      // see that the walk came to its end.
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
  };
}

// `app_` is declared last, so it is destroyed before the temporary folders that its settings and
// paths point into.
class OptionsRoutineTest : public testing::Test {
 protected:
  void SetUp() override {
    // Sends the common folder to a temporary one. The application object already exists at this
    // point, since members are constructed before SetUp runs.
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
    // Folders are kept in drive form with a trailing backslash, so a sub-folder is made by
    // appending and results can be compared as plain text.
    folder_ = platform::ToDrivePath(media_.path().string()) + "\\";
  }
  void TearDown() override { unsetenv("LUMIRA_COMMON_DIR"); }

  CConfigurationManager& Manager() { return *app_.GetConfigurationManager(); }
  std::string UserPath() { return Manager().GetUserSettingsPath().GetFullPathString().GetString(); }
  std::string ProgramPath() { return Manager().GetProgramSettingsPath().GetFullPathString().GetString(); }
  // The settings paths come in drive form, but crudini and the test's own file reading need the
  // Linux path.
  std::string Linux(const std::string& drive) {
    std::string linux;
    platform::ToLinuxPath(drive.c_str(), linux);
    return linux;
  }

  // Settings holding every value the pages show, and the application's
  // folders as the start would have set them.
  void WriteSettings() {
    // Many values are chosen so that a page which ignored them would show. Tests rely on single
    // ones: the JPEG quality 75, the fade time 500, the priority 7 and the two different display
    // names.
    CRVIniFile user;
    Manager().GetUserSettings(user);
    user.WriteInt("COMMON", "LoadRecentMix", 0);
    user.WriteInt("Options", "AutoCloseProgressDlg", 1);
    user.WriteInt("ENCODE", "LastDlgMode", 5);
    user.WriteString("ENCODE", "AudioConversionPath", folder_.c_str());
    // At 44100 samples a second, 308700 samples are 7 seconds, which the photo page has to show.
    user.WriteInt64("Slideshow", "DurationInSamples", 308700);
    user.WriteInt("Slideshow", "FadeTime", 500);
    user.WriteInt("Slideshow", "KeepProportions", 0);
    user.WriteInt("Setup", "DestructiveVuvoFX", 0);
    // Each folder goes both into the settings file and into the running application, so that the
    // two agree when the pages are filled.
    for (const char* key : {"Library", "My Music", "My Photos", "My Videos", "Temp"}) {
      user.WriteString("Path", key, folder_.c_str());
      app_.SetUserFolder(key, folder_);
    }
    app_.SetTempFolder(folder_);
    // The values have to be on disk before the routine or crudini opens the same file by itself.
    user.Flush();
    CRVIniFile program;
    Manager().GetProgramSettings(program);
    program.WriteInt("PhotoPrint", "UseWinXPPrintWizard", 1);
    program.WriteInt("Setup", "Timebase", 3);
    program.WriteInt("DSound", "DSBufferSize", 705600);
    program.WriteInt("DSound", "DSWriteLen_Fast", 88200);
    program.WriteInt("DSound", "FileBufferSize", 131072);
    program.WriteInt("RVDB", "AutoUpdateRVDB", 0);
    program.WriteInt("Slideshow", "Loop", 0);
    program.WriteInt("Video", "StretchSmallImages", 0);
    program.WriteInt("PhotoFX", "FullscreenOptimization", 1);
    program.WriteInt("JpgExport", "DefaultJpgQuality", 75);
    program.WriteString("Path", "Retouro", "C:\\usr\\bin\\gimp");
    for (const char* key : {"Intel_PIII", "Intel_PIV", "UseAutomaticResolution", "UseDirectShowVideo",
                            "EnableVideoReadBuffer", "DSCorrectAspectRatio", "DeInterlaceVideo"})
      program.WriteInt("Setup", key, 0);
    for (const char* key : {"MultiMonitorSupport", "Force320x240", "UseWindowsResolution"})
      program.WriteInt("Setup", key, 1);
    program.WriteInt("Setup", "VideoReadBuffersize", 12);
    program.WriteInt("Setup", "VideoFillThreadPriority", 7);
    program.WriteInt("Setup", "PreferredDVResolution", 4);
    program.WriteInt("Setup", "DDExclSurfaceWidth", 640);
    program.WriteInt("Setup", "DDExclSurfaceHeight", 480);
    program.WriteInt("Setup", "DDExclSurfaceBpp", 32);
    program.WriteString("Setup", "DDDeviceGUID", "display-1");
    program.WriteInt("Slideshow", "DDWidth", 1024);
    program.WriteInt("Slideshow", "DDHeight", 768);
    program.WriteInt("Slideshow", "DDBpp", 16);
    program.WriteInt("Slideshow", "UseWindowsResolution", 0);
    program.WriteString("Slideshow", "DDDeviceGUID", "display-2");
    program.Flush();
    // The program's path is given to the registry handler as well, with the same text as in the
    // settings above.
    app_.GetRegistryHandler().SetRetouroPath("C:\\usr\\bin\\gimp");
  }

  TempDir common_;
  TempDir media_;
  std::string folder_;
  CKestruneApp app_;
};

TEST_F(OptionsRoutineTest, OkWithoutTouchingAPageWritesBackWhatItWasGiven) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  WriteSettings();
  // Both snapshots are taken after the settings are written and before the sheet opens, so that a
  // difference can come from the sheet alone.
  const std::vector<std::string> userBefore = Lines(Linux(UserPath()));
  const std::vector<std::string> programBefore = Lines(Linux(ProgramPath()));
  // If crudini returned nothing, both sides of the later comparison would be empty and agree.
  // These two checks rule that out.
  ASSERT_GT(userBefore.size(), 10u);
  ASSERT_GT(programBefore.size(), 10u);
  COptionsRoutine routine(app_, nullptr);
  int shown = -1;
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages&) {
    return ui_test::RunSheet(sheet, [&] {
      // The index is read while the sheet is still open. The starting value -1 would show that
      // this function had not been called.
      shown = sheet.GetActiveIndex();
      ui_test::PressSheetButton(sheet, IDOK);
    });
  };
  EXPECT_EQ(routine.ShowOptions(0), IDOK);
  EXPECT_EQ(shown, 0) << "the General page";

  std::vector<std::string> userAfter = Lines(Linux(UserPath()));
  std::vector<std::string> programAfter = Lines(Linux(ProgramPath()));
  // The encoder dialog's switch is written as the page's own value, and the
  // MIDI timing as its two states.
  std::vector<std::string> userExpected = userBefore;
  for (std::string& line : userExpected)
    if (line == "[ ENCODE ] LastDlgMode = 5") line = "[ ENCODE ] LastDlgMode = 24139";
  std::vector<std::string> programExpected = programBefore;
  for (std::string& line : programExpected)
    if (line == "[ Setup ] Timebase = 3") line = "[ Setup ] Timebase = 2";
  // The lists are compared whole and in order, so a key that was added, dropped or moved fails the
  // test as well as a changed value.
  EXPECT_EQ(userAfter, userExpected);
  EXPECT_EQ(programAfter, programExpected);
}

TEST_F(OptionsRoutineTest, ThePhotoPageConvertsSecondsAndFades) {
  WriteSettings();
  // The picture on show hears of "Stretch small pictures" as OK leaves it.
  struct StretchHeard : RegisteredPictureView {
    bool SetStretchSmallPictures(bool on) override {
      told.push_back(on);
      return true;
    }
    std::vector<bool> told;
  } view;
  COptionsRoutine routine(app_, nullptr);
  int shownSeconds = 0;
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      sheet.SetActivePage(&pages.photo);
      // The field is read before it is overwritten, which tests the way from samples to seconds;
      // the new text tests the way back.
      shownSeconds = GetDlgItemInt(pages.photo.m_hWnd, CPropPagePhoto::kDurationEdit, nullptr, TRUE);
      pages.photo.SetDlgItemText(CPropPagePhoto::kDurationEdit, "3600");
      // The stored fade time of 500 shows as a ticked box, so one press switches the fade off. The
      // stretch box starts unticked and one press switches it on.
      ui_test::PressButton(pages.photo, CPropPagePhoto::kSoftFadeCheck);
      ui_test::PressButton(pages.photo, CPropPagePhoto::kStretchCheck);
      ui_test::PressSheetButton(sheet, IDOK);
    });
  };
  ASSERT_EQ(routine.ShowOptions(0), IDOK);
  EXPECT_EQ(shownSeconds, 7);
  EXPECT_EQ(view.told, (std::vector<bool>{true})) << "written as off, turned on";
  CRVIniFile user;
  Manager().GetUserSettings(user);
  // An hour is 3600 times 44100 samples, which is 158760000.
  EXPECT_EQ(user.GetInt64("Slideshow", "DurationInSamples", 0), 158760000);
  EXPECT_EQ(user.GetInt("Slideshow", "FadeTime", -1), 0) << "a fade switched off stores 0";
}

// The explorer lists listen to two of the explorer page's settings: each is
// told once when OK changed it, and not at all otherwise.
TEST_F(OptionsRoutineTest, TheExplorerListsHearOfTheirChangedSettings) {
  struct Listener : IRegistryListener {
    void OnSettingChanged(CTessoDRBase& setting) override { heard.emplace_back(setting.GetKey().GetString()); }
    std::vector<std::string> heard;
  } listener;
  WriteSettings();
  // Both settings are references to objects that outlive this test, so the local listener has to
  // be removed from them at the end.
  CRegEnum<int>& parent = CExplorerListBox::ShowParentItemSetting();
  CRegBoolListenable& tags = CYVFileItem::ShowID3TagExplorer();
  // Set before the listener is added, so that this preparation is not heard as a change.
  tags.SetValue(FALSE);
  parent.AddListener(&listener);
  tags.AddListener(&listener);
  const struct {
    bool press;
    std::vector<std::string> heard;
  } cases[] = {
      {false, {}},
      {true, {"ShowParentDirItem", "ShowID3TagExplorer"}},
      {true, {"ShowParentDirItem", "ShowID3TagExplorer"}},  // and back
  };
  for (const auto& c : cases) {
    // The same listener serves all cases, so what it heard in the case before is dropped.
    listener.heard.clear();
    COptionsRoutine routine(app_, nullptr);
    routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
      return ui_test::RunSheet(sheet, [&] {
        sheet.SetActivePage(&pages.explorer);
        if (c.press) {
          ui_test::PressButton(pages.explorer, CPropPage_Explorer::kParentFolderCheck);
          ui_test::PressButton(pages.explorer, CPropPage_Explorer::kTagNamesCheck);
        }
        ui_test::PressSheetButton(sheet, IDOK);
      });
    };
    ASSERT_EQ(routine.ShowOptions(0), IDOK);
    EXPECT_EQ(listener.heard, c.heard) << "pressed " << c.press;
  }
  // The value went from FALSE to TRUE and back, which shows that the third case changed it again
  // rather than merely reporting a change.
  EXPECT_EQ(tags.GetValue(), FALSE) << "twice changed";
  tags.RemoveListener(&listener);
  parent.RemoveListener(&listener);
}

// The albums' favourite follows a moved album folder; others stay.
TEST_F(OptionsRoutineTest, MovingTheAlbumFolderMovesItsFavourite) {
  WriteSettings();
  GetFavoritenList().RemoveAll();  // the process-wide list reads this test's settings
  {
    CRVIniFile user;
    Manager().GetUserSettings(user);
    user.WriteUInt("FirstStart", "FavoritenDefault", 1);
    // Both favourites point to the same folder, so the path alone cannot tell which one follows
    // the move. The first must stay and the second must go along.
    user.WriteString("Favorites", "Name_0", "Pictures");
    user.WriteString("Favorites", "Path_0", folder_.c_str());
    user.WriteString("Favorites", "Name_1", "My photo albums");
    user.WriteString("Favorites", "Path_1", folder_.c_str());
    // The favourites must be on disk before ShowOptions runs, as the list was emptied above and
    // reads them from there.
    user.Flush();
  }
  const std::string moved = folder_ + "Albums\\";
  COptionsRoutine routine(app_, nullptr);
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      sheet.SetActivePage(&pages.path);
      // The row called kPlaylists edits the folder that is stored as "Library" in the "Path"
      // section, as the check after the commit shows.
      pages.path.SetDlgItemText(CPropPage_Path::kRows[CPropPage_Path::kPlaylists].edit, moved.c_str());
      ui_test::PressSheetButton(sheet, IDOK);
    });
  };
  ASSERT_EQ(routine.ShowOptions(0), IDOK);
  CRVIniFile user;
  Manager().GetUserSettings(user);
  EXPECT_EQ(std::string(user.GetString("Path", "Library", "").GetString()), moved);
  EXPECT_EQ(std::string(user.GetString("Favorites", "Path_1", "").GetString()), moved);
  EXPECT_EQ(std::string(user.GetString("Favorites", "Path_0", "").GetString()), folder_);
  EXPECT_EQ(std::string(user.GetString("Favorites", "Name_0", "").GetString()), "Pictures");
}

// A home that never converted anything has no conversion folder yet; the
// path page offers the one conversions would take (the music folder), so
// that the page, which refuses an empty folder, can be left.
TEST_F(OptionsRoutineTest, AHomeWithoutAConversionFolderIsOfferedTheMusicFolder) {
  WriteSettings();
  {
    CRVIniFile user;
    Manager().GetUserSettings(user);
    // Replaces the folder that WriteSettings has just stored, so that the page starts from an
    // empty value.
    user.WriteString("ENCODE", "AudioConversionPath", "");
    user.Flush();
  }
  COptionsRoutine routine(app_, nullptr);
  CString offered;
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    // The pages are already filled when this function is called, so the offered folder can be read
    // before the sheet has any window.
    offered = pages.path.m_values[CPropPage_Path::kConvertedFiles];
    return ui_test::RunSheet(sheet, [&] { ui_test::PressSheetButton(sheet, IDCANCEL); });
  };
  EXPECT_EQ(routine.ShowOptions(0), IDCANCEL);
  EXPECT_EQ(std::string(offered.GetString()), folder_);
}

TEST_F(OptionsRoutineTest, CancelCommitsNothing) {
  WriteSettings();
  // The file is compared as raw text, so any rewriting would show, even one that left the values
  // the same.
  const std::string before = TempDir::read(Linux(ProgramPath()));
  COptionsRoutine routine(app_, nullptr);
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      sheet.SetActivePage(&pages.photo);
      // The stored quality is 75, so a commit in spite of Cancel would leave 60 in the file.
      pages.photo.SetDlgItemText(CPropPagePhoto::kJpegQualityEdit, "60");
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
  };
  EXPECT_EQ(routine.ShowOptions(0), IDCANCEL);
  EXPECT_EQ(TempDir::read(Linux(ProgramPath())), before);
}

// "Reset" on the General page brings the export-to-devices dialog back for
// a user who chose to skip it: the dialog reads its choice from the user's
// settings, so the reset must reach them, not only the program's.
TEST_F(OptionsRoutineTest, ResetBringsBackTheSkippedDeviceDialogForThisUser) {
  WriteSettings();
  {
    CRVIniFile user;
    Manager().GetUserSettings(user);
    // These two values stand for a user who has picked a device and skips the dialog; the reset
    // must replace both.
    user.WriteInt("CameraImport", "HandySelected", 1);
    user.WriteString("CameraImport", "HandyExport", "WMD2: Pocket player");
    user.Flush();
  }
  COptionsRoutine routine(app_, nullptr);
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      sheet.SetActivePage(&pages.common);
      // The reset takes effect when the button is pressed, not with the commit. Cancel follows
      // directly, and the new values must be there all the same.
      ui_test::PressButton(pages.common, CPropPage_Common::kResetInfoButton);
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
  };
  routine.ShowOptions(0);
  CRVIniFile user, program;
  Manager().GetUserSettings(user);
  Manager().GetProgramSettings(program);
  // The user's file held other values before, and WriteSettings puts none of these into the
  // program's file. The defaults -1 and "" differ from the expected values, so a missing key is
  // not mistaken for a reset one.
  for (CRVIniFile* file : {&user, &program}) {
    EXPECT_EQ(file->GetInt("CameraImport", "HandySelected", -1), 0);
    EXPECT_EQ(file->GetString("CameraImport", "HandyExport", "").str(), "-- No external device is selected --");
  }
}

// The video values travel through the page; a read buffer of fewer than two
// frames is switched off, and a stored priority the page does not offer is
// kept.
TEST_F(OptionsRoutineTest, TheVideoPageKeepsWhatItDoesNotOffer) {
  WriteSettings();
  COptionsRoutine routine(app_, nullptr);
  int prioritySelection = 0;
  CString dvShown;
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      CPropPage_Intel& video = pages.video;
      sheet.SetActivePage(&video);
      // CB_GETCURSEL gives CB_ERR when no entry is selected, which is how the page shows the
      // stored priority 7 that its list lacks.
      prioritySelection =
          static_cast<int>(video.SendDlgItemMessage(CPropPage_Intel::kPriorityCombo, CB_GETCURSEL, 0, 0));
      dvShown = ui_test::ItemText(video, CPropPage_Intel::kDvCombo);
      // The box is ticked, but the size of 1 is below two frames. The commit therefore stores the
      // size as 1 and still writes the switch as 0.
      video.CheckDlgButton(CPropPage_Intel::kReadBufferCheck, BST_CHECKED);
      video.SetDlgItemText(CPropPage_Intel::kReadBufferEdit, "1");
      // CB_SETCURSEL changes the selection without telling the dialog. The test sends
      // CBN_SELCHANGE itself, as a user's choice would, so that the page takes notice of the new
      // entry.
      video.SendDlgItemMessage(CPropPage_Intel::kDvCombo, CB_SETCURSEL, 1, 0);
      video.SendMessage(WM_COMMAND, MAKEWPARAM(CPropPage_Intel::kDvCombo, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(video.GetDlgItem(CPropPage_Intel::kDvCombo)->m_hWnd));
      ui_test::PressSheetButton(sheet, IDOK);
    });
  };
  ASSERT_EQ(routine.ShowOptions(0), IDOK);
  EXPECT_EQ(prioritySelection, CB_ERR) << "7 is none of the six priorities";
  EXPECT_EQ(dvShown, CString("1/4 (PAL: 180x144)"));
  CRVIniFile program;
  Manager().GetProgramSettings(program);
  // The page had no entry for this value, so the commit must not replace it with a selection index
  // or with CB_ERR.
  EXPECT_EQ(program.GetInt("Setup", "VideoFillThreadPriority", 0), 7);
  EXPECT_EQ(program.GetInt("Setup", "VideoReadBuffersize", 0), 1);
  EXPECT_EQ(program.GetInt("Setup", "EnableVideoReadBuffer", -1), 0);
  EXPECT_EQ(program.GetInt("Setup", "PreferredDVResolution", 0), 1) << "DV decoding is always there";
  // The display values were not touched in the sheet and must come back unchanged, each in its own
  // section.
  EXPECT_EQ(program.GetInt("Slideshow", "DDWidth", 0), 1024);
  EXPECT_EQ(program.GetString("Setup", "DDDeviceGUID", ""), CString("display-1"));
}

// Stands in for the program's services and writes the calls that change something into `log`, in
// the order they arrive. It registers itself when constructed and withdraws when destroyed, so a
// test has it in use by declaring it. Keep to one at a time, because the destructor sets the
// registered services to null.
class Services : public IOptionsServices {
 public:
  Services() { SetOptionsServices(this); }
  ~Services() override { SetOptionsServices(nullptr); }
  void SetOptionsOpen(bool open) override { log.push_back(open ? "open" : "closed"); }
  bool PrepareOutput() override { return ready; }
  void RelocateAllSetups() override { log.push_back("relocate"); }
  // Describes a fixed engine with two devices: the default output without an id at index 0, and
  // the card with an id at index 1. At 176400 bytes a second, the buffer of 352800 bytes holds two
  // seconds and the latency of 88200 half a second.
  bool GetAudioState(TAudioEngineState& state) override {
    state.bufferSize = 352800;
    state.latency = 88200;
    state.diskBuffer = 262144;
    state.bytesPerSecond = 176400;
    TAudioOutputDevice device;
    device.name = "Default output";
    TAudioOutputDevice card;
    card.name = "USB card";
    card.hasId = true;
    card.id = cardId;
    state.devices = {device, card};
    // An empty `configured` means that the primary device is in use. The card's id begins with 7,
    // so it is told apart by its first field.
    state.hasDevice = configured.Data1 != 0;
    state.device = configured;
    return true;
  }
  // A null id stands for the primary device and is noted as 0. The starting value 0xFFFFFFFF
  // remains if no device is committed at all, which keeps "primary" and "not called" apart.
  void SetOutputDevice(const GUID* id, const CString& name) override {
    log.push_back("device " + std::string(name));
    chosen = id ? id->Data1 : 0;
  }
  bool ChangeAudioBuffers(UINT bufferSize, UINT) override {
    log.push_back("buffers " + std::to_string(bufferSize));
    return true;
  }
  void SetDiskBuffer(UINT bytes) override { log.push_back("disk " + std::to_string(bytes)); }
  void SetMidiSync(bool on) override { log.push_back(on ? "midi on" : "midi off"); }
  void ReapplyOutputRouting() override { log.push_back("routing"); }
  void ApplyRenderingSettings() override { log.push_back("rendering"); }
  // Reports backups as off with an old folder, so that a test can see both the switch and the
  // folder change.
  bool GetImportBackups(int& keep, CString& folder) override {
    keep = 0;
    folder = "C:\\old";
    return true;
  }
  void SetImportBackups(bool keep, const CString& folder) override {
    log.push_back(std::string("backups ") + (keep ? "on " : "off ") + folder.GetString());
  }
  CString GetFaceDatabaseFolder() override { return "C:\\faces"; }
  void SetFaceDatabaseFolder(const CString& folder) override { log.push_back("faces " + std::string(folder)); }

  // Set to false to have PrepareOutput refuse.
  bool ready = true;
  std::vector<std::string> log;
  const GUID cardId{0x7, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
  GUID configured{};
  DWORD chosen = 0xFFFFFFFF;  // the first bytes of the committed device; 0: the primary
};

// The Audio page's choice reaches the commit whatever was configured
// before: a card chosen while the primary device was in use is the card.
TEST_F(OptionsRoutineTest, TheSoundCardChosenIsTheOneCommitted) {
  WriteSettings();
  Services services;
  COptionsRoutine routine(app_, nullptr);
  // The rows pair what was configured with what is chosen. One routine and one Services object
  // serve all of them, so a device remembered from the row before would show up in the next.
  const struct {
    const char* what;
    bool cardConfigured;
    int choice;  // -1: the list as it was shown
    CString shown;
    DWORD committed;
  } rows[] = {
      {"the primary device in use, the card chosen", false, 1, "USB card", 0x7},
      {"the primary device in use, nothing touched", false, -1, "Default output", 0},
      {"the card in use, nothing touched", true, -1, "USB card", 0x7},
      {"the card in use, the primary device chosen", true, 0, "Default output", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    services.configured = row.cardConfigured ? services.cardId : GUID{};
    services.chosen = 0xFFFFFFFF;
    CString shown;
    routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
      return ui_test::RunSheet(sheet, [&] {
        // Setting the selection sends no notification, so the page has to read the list itself
        // when OK is pressed. With -1 the list stays as the page filled it.
        if (row.choice >= 0) pages.audio.SendDlgItemMessage(CPropPage_DS::kMasterCombo, CB_SETCURSEL, row.choice, 0);
        shown = ui_test::ItemText(pages.audio, CPropPage_DS::kMasterCombo);
        ui_test::PressSheetButton(sheet, IDOK);
      });
    };
    // The id 274 opens the sheet on the Audio page, so that page's window exists without being
    // activated first.
    ASSERT_EQ(routine.ShowOptions(274), IDOK);
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(services.chosen, row.committed);
  }
}

// The sheet opens on the page asked for, and the commit runs in its fixed
// order: rendering after the photo values, then audio, database, paths.
TEST_F(OptionsRoutineTest, StartPagesAndTheOrderOfTheCommit) {
  WriteSettings();
  Services services;
  COptionsRoutine routine(app_, nullptr);
  // Each row pairs a page id with its position in the sheet; 0 opens the first page.
  const struct {
    UINT startPageId;
    int index;
  } rows[] = {{274, 4}, {24152, 7}, {0, 0}};
  for (const auto& row : rows) {
    int shown = -1;
    routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages&) {
      return ui_test::RunSheet(sheet, [&] {
        shown = sheet.GetActiveIndex();
        ui_test::PressSheetButton(sheet, IDCANCEL);
      });
    };
    EXPECT_EQ(routine.ShowOptions(row.startPageId), IDCANCEL);
    EXPECT_EQ(shown, row.index) << row.startPageId;
  }
  // The rounds above used the same services, so their entries are removed before the order of the
  // commit is recorded.
  services.log.clear();
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      // One press on plus doubles the buffer from 352800 to 705600 bytes, while the disk buffer
      // stays at 262144.
      ui_test::PressButton(pages.audio, CPropPage_DS::kBufferPlus);
      // The Audio page is open from the start, but the Database page has to be activated before
      // its controls can be used.
      sheet.SetActivePage(&pages.database);
      ui_test::PressButton(pages.database, CPropPage_Database::kKeepBackupsCheck);
      pages.database.SetDlgItemText(CPropPage_Database::kBackupFolderEdit, "C:\\new");
      ui_test::PressSheetButton(sheet, IDOK);
    });
  };
  ASSERT_EQ(routine.ShowOptions(274), IDOK);
  // The whole commit lies between "open" and "closed". The untouched device is committed too, and
  // the output routing is applied again after the device and both buffers have been set.
  EXPECT_EQ(services.log, (std::vector<std::string>{"open", "relocate", "rendering", "device Default output", "midi on",
                                                    "buffers 705600", "disk 262144", "routing", "backups on C:\\new",
                                                    "faces C:\\faces", "closed"}));

  // If the output cannot be prepared, ShowOptions returns its own code instead of a button. The
  // services must still hear "closed", and no commit may appear in between.
  services.ready = false;
  services.log.clear();
  EXPECT_EQ(routine.ShowOptions(0), COptionsRoutine::kOutputNotReady);
  EXPECT_EQ(services.log, (std::vector<std::string>{"open", "closed"}));
}

// File types applied before Cancel stay registered; nothing else is
// committed.
TEST_F(OptionsRoutineTest, ApplyOnFileTypesThenCancelKeepsOnlyTheAssociations) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("xdg-mime") && lumira::test::HaveProgram("crudini"),
                      "xdg-utils, crudini");
  WriteSettings();
  // Three types are known to the program, but the file types page is expected to show boxes for
  // the two picture types alone.
  app_.SetShellFileTypes({{".jpg", 27, 1, "jpg_auto_file", "JPEG picture", 3},
                          {".png", 27, 1, "png_auto_file", "PNG picture", 3},
                          {".mp3", 4, 1, "mp3_auto_file", "MP3 audio", 1}});
  // The program's types are registered, and the user gave JPEG pictures to
  // another program since.
  app_.GetRegistryHandler().RunRegisterAction();
  // Both variables must be set, since a std::string cannot be made from a null pointer. The test
  // writes below both folders.
  const std::string data = std::getenv("XDG_DATA_HOME");
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::create_directories(data + "/applications");
  // The stream is a temporary and closes at the end of this statement, so the entry is complete on
  // disk before the tools below look for it.
  std::ofstream(data + "/applications/other.desktop")
      << "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=image/jpeg;\n";
  int code = -1;
  RunProgram({"crudini", "--set", config + "/mimeapps.list", "Default Applications", "image/jpeg", "other.desktop;"},
             &code);
  ASSERT_EQ(code, 0);
  // Confirms that the other program really is the default before the sheet opens; otherwise the
  // final check could pass without the page having done anything.
  ASSERT_EQ(RunProgram({"xdg-mime", "query", "default", "image/jpeg"}), "other.desktop\n");
  const std::vector<std::string> userBefore = Lines(Linux(UserPath()));
  // Applying the page rewrites the remembered types, so the FILETYPE section is left out on both
  // sides. A result of 0 from rfind with position 0 means that the line begins with that section.
  std::vector<std::string> programBefore;
  for (const std::string& line : Lines(Linux(ProgramPath())))
    if (line.rfind("[ FILETYPE ]", 0) != 0) programBefore.push_back(line);
  COptionsRoutine routine(app_, nullptr);
  int boxes = 0;
  int wasChecked = -1;
  routine.m_runSheet = [&](COptiPropSheet& sheet, COptionsPages& pages) {
    return ui_test::RunSheet(sheet, [&] {
      sheet.SetActivePage(&pages.fileTypes);
      boxes = pages.fileTypes.GetBoxCount();
      for (int i = 0; i < boxes; ++i) {
        if (pages.fileTypes.GetBoxExtension(i) != ".jpg") continue;
        wasChecked = pages.fileTypes.GetBox(i)->GetCheck();
        // The box shows the type as the program's (its entry opens it); the
        // user ticks it again to make the program the default.
        ::SendMessage(pages.fileTypes.GetBox(i)->m_hWnd, BM_CLICK, 0, 0);
        ::SendMessage(pages.fileTypes.GetBox(i)->m_hWnd, BM_CLICK, 0, 0);
      }
      // Changes a value on another page directly. The stored quality is 75, so Apply would be seen
      // to reach beyond the file types if 60 turned up in the settings.
      pages.photo.m_jpegQuality = 60;
      // Apply leaves the sheet open, so Cancel has to follow to end it, and ShowOptions then
      // reports IDCANCEL.
      ui_test::PressSheetButton(sheet, ID_APPLY_NOW);
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
  };
  EXPECT_EQ(routine.ShowOptions(0), IDCANCEL);
  EXPECT_EQ(boxes, 2) << "the photo group";
  EXPECT_EQ(wasChecked, BST_CHECKED);
  EXPECT_EQ(RunProgram({"xdg-mime", "query", "default", "image/jpeg"}), "Lumira.1.jpg.desktop\n");
  EXPECT_EQ(Lines(Linux(UserPath())), userBefore);
  std::vector<std::string> programAfter;
  for (const std::string& line : Lines(Linux(ProgramPath())))
    if (line.rfind("[ FILETYPE ]", 0) != 0) programAfter.push_back(line);
  EXPECT_EQ(programAfter, programBefore) << "only the registered types are remembered";
}

}  // namespace

namespace {

// Changing the multi-user mode asks for a restart: a yes restarts as a plain
// start (an argument would be opened as a document), a no registers the new
// mode at the next start.
TEST_F(OptionsRoutineTest, ChangingTheMultiUserModeRestartsWithoutADocument) {
  const struct {
    int answer;
    std::vector<std::string> arguments;
  } rows[] = {
      {IDYES, {}},
      {IDNO, {"/register"}},
  };
  for (const auto& row : rows) {
    WriteSettings();
    COptionsRoutine routine(app_, nullptr);
    // Replaces the question to the user, so no message box waits for an answer.
    routine.m_askRestart = [&] { return row.answer; };
    COptionsPages pages(nullptr, nullptr);
    // Fill and Commit are called directly and no sheet is shown. The pages have no windows here,
    // so the commit works from their member values.
    routine.Fill(pages);
    // Takes the opposite of the current mode, so each row is a real change, whichever mode the row
    // before left behind.
    pages.common.m_multiUser = Manager().GetProfileMode() ? 0 : 1;
    routine.Commit(pages);
    EXPECT_TRUE(app_.IsRestartRequested()) << row.answer;
    // Both answers leave a restart requested, so the arguments are what tells them apart.
    EXPECT_EQ(app_.GetRestartArguments(), row.arguments) << row.answer;
  }
}

// The labels of every page and of the sheet against their controls, in
// each control's own font at the skin's size and at one and a half times
// it: check boxes and radio buttons less their box, push buttons less their
// frame, group boxes less the gaps around their title, and labels that wrap
// in as many lines as their height holds.
// Rows a page hides go whole: no frame stands empty around hidden
// controls, and no arrow button stays beside a hidden number field.
TEST_F(OptionsRoutineTest, NoPageShowsAnEmptyFrameOrAnArrowWithoutItsField) {
  WriteSettings();
  Services services;
  COptionsRoutine routine(app_, nullptr);
  std::vector<std::string> strays;
  // Looks at direct children in their stacking order. IsWindowVisible also asks the parents, so
  // the list is useful while the page is the active one.
  auto visibleChildren = [](HWND page) {
    std::vector<HWND> shown;
    for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::IsWindowVisible(c)) shown.push_back(c);
    return shown;
  };
  auto isFrame = [](HWND c) {
    char className[32] = {};
    ::GetClassName(c, className, sizeof className);
    // A group box is a window of class "Button", and the low four bits of its style hold the
    // button type. Without the mask, the other style bits would spoil the comparison.
    return std::string(className) == "Button" && (::GetWindowLongPtr(c, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
  };
  VisitPages(routine, [&](HWND page, const std::string& where) {
    const std::vector<HWND> shown = visibleChildren(page);
    for (HWND c : shown) {
      char className[32] = {}, text[256] = {};
      ::GetClassName(c, className, sizeof className);
      ::GetWindowText(c, text, sizeof text);
      if (std::string(className) == "msctls_updown32") {
        // The number field that belongs to an arrow button is the window directly before it in the
        // stacking order. It may be hidden while the arrows are not, which is the case looked for.
        HWND field = ::GetWindow(c, GW_HWNDPREV);
        if (!field || !::IsWindowVisible(field)) strays.push_back(where + ": an arrow button without its field");
      }
      if (!isFrame(c)) continue;
      RECT frame{};
      ::GetWindowRect(c, &frame);
      bool holds = false;
      for (HWND inner : shown) {
        // Frames do not count as contents, so a frame that holds nothing but another frame is
        // reported as empty.
        if (inner == c || isFrame(inner)) continue;
        RECT r{};
        ::GetWindowRect(inner, &r);
        // The middle of a control decides where it belongs, so one that reaches slightly over the
        // border still counts. A control from 10 to 50 has its middle at 30. Both rectangles are
        // in screen coordinates and can be compared directly.
        const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        holds = holds || ::PtInRect(&frame, middle);
      }
      if (!holds) strays.push_back(where + ": the empty frame \"" + text + "\"");
    }
  });
  // The visitor runs inside this call, so `strays` is filled once it has returned.
  ASSERT_EQ(routine.ShowOptions(0), IDCANCEL);
  EXPECT_TRUE(strays.empty()) << testing::PrintToString(strays);
}

TEST_F(OptionsRoutineTest, EveryLabelFitsItsControlAtOneAndAHalfTimesTheSize) {
  WriteSettings();
  Services services;
  COptionsRoutine routine(app_, nullptr);
  std::vector<std::string> clipped;
  int checked = 0;
  // Measures one control's text against its room at both sizes. Hidden controls, other window
  // classes and empty texts return early and are not counted in `checked`.
  auto measure = [&](HWND control, const char* where) {
    if (!::IsWindowVisible(control)) return;
    char className[32] = {}, raw[512] = {};
    ::GetClassName(control, className, sizeof className);
    ::GetWindowText(control, raw, sizeof raw);
    const std::string kind = className;
    if ((kind != "Button" && kind != "Static") || !*raw) return;
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(control, GWL_STYLE));
    const DWORD type = style & 0x0F;
    if (kind == "Static" && type > SS_RIGHT) return;  // pictures, frames and lines
    RECT room{};
    ::GetClientRect(control, &room);
    // Static labels break into lines, and buttons do so when they have BS_MULTILINE. A group box
    // title is kept to one line further down, whatever its style says.
    bool wraps = kind == "Static" || (style & BS_MULTILINE);
    // The width that the control's own drawing takes away from the text. A push button 80 wide
    // leaves 72 for its label, and at one and a half times the size that becomes 108.
    int inset = 0;
    if (kind == "Button") {
      if (type == BS_GROUPBOX)
        inset = 2 * 8, wraps = false;
      else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE))
        inset = 2 * 4;
      else
        inset = 13 + 4;  // the box or the circle and the gap before the text
    }
    // Starts from the font the control itself uses, so a page with a font of its own is measured
    // correctly.
    LOGFONT font{};
    ::GetObject(reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    for (const double scale : {1.0, 1.5}) {
      LOGFONT grown = font;
      // A negative lfHeight gives the height of the characters, and scaling keeps the sign. A
      // height of -11 becomes -16.5, which lround takes away from zero to -17.
      grown.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * scale));
      HFONT made = ::CreateFontIndirect(&grown);
      HDC dc = ::CreateCompatibleDC(nullptr);
      // The previous font is kept and selected again before clean-up, because a font must not be
      // deleted while it is selected into a device context.
      HGDIOBJ old = ::SelectObject(dc, made);
      const int width = static_cast<int>(std::lround((room.right - inset) * scale));
      const int height = static_cast<int>(std::lround(room.bottom * scale));
      // DT_CALCRECT draws nothing and writes the needed size into this rectangle. Wrapped text
      // keeps the width and grows downwards, unless one word is too wide, while a single line
      // grows to the right. An ampersand that marks the access key takes no width, as DT_NOPREFIX
      // is not set.
      RECT text{0, 0, width, 0};
      ::DrawText(dc, raw, -1, &text, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
      ::SelectObject(dc, old);
      ::DeleteDC(dc);
      ::DeleteObject(made);
      // Both directions are checked: a long word or a single line runs out at the right, and
      // wrapped text runs out at the bottom.
      if (text.right > width || text.bottom > height)
        clipped.push_back(std::string(where) + ": \"" + raw + "\" at " + std::to_string(int(scale * 100)) +
                          " % needs " + std::to_string(text.right) + " x " + std::to_string(text.bottom) +
                          ", has " + std::to_string(width) + " x " + std::to_string(height));
    }
    ++checked;
  };
  VisitPages(routine, [&](HWND window, const std::string& where) {
    // For the last visit the window is the sheet itself, so its own buttons are measured here. The
    // pages among its children are of another class and are passed over.
    for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) measure(c, where.c_str());
  });
  ASSERT_EQ(routine.ShowOptions(0), IDCANCEL);
  // Guards against a walk that measured next to nothing and so found nothing clipped. Each control
  // counts once, not once for each size.
  EXPECT_GE(checked, 40) << "the labels of the eight pages and the sheet's buttons";
  EXPECT_TRUE(clipped.empty()) << testing::PrintToString(clipped);
}

}  // namespace
