// The photo manager's burn, print and export dispatch on the real lists of
// the window: what each list hands to the burning, printing and export
// services (recording stand-ins of their interfaces), the hints of a
// missing selection, the video question of the export and the convert
// question of a mixed selection.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mode/CAppModeMgr.h"
#include "app/shell/ShellIconCache.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CMediaBrowserServices.h"
#include "browser/items/CYVTessoItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/zip/CZipManager.h"
#include "files/zip/IZipCommandUI.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/IBurnCommands.h"
#include "audio/convert/IConversionService.h"
#include "playback/playlist/IExportChooser.h"
#include "mainwnd/window/IMobileExportCommand.h"
#include "mainwnd/window/IPanoramaCreator.h"
#include "mainwnd/window/IPhotoPrintDialog.h"
#include "mainwnd/window/IPictureExportCommand.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWnd.h"
#include "platform/zip/CZipArchive.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "tests/mainwnd/controller/StillPlayEngine.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/QuietProgress.h"
#include "ui/dialogs/MultipleChoiceLayout.h"

namespace mainwnd_test {
namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

std::vector<std::string> ShareNames(const CFileInfoArray& records) {
  std::vector<std::string> names;
  for (int i = 0; i < records.GetCount(); ++i) {
    const std::string path = records.GetPathAt(i);
    names.push_back(path.substr(path.find_last_of('\\') + 1));
  }
  return names;
}

std::string ShareName(const char* path) {
  const std::string text = path ? path : "";
  return text.substr(text.find_last_of('\\') + 1);
}

// Every service the dispatch may reach notes what it was handed, one line
// each, in the calls of the test.
using ShareCalls = std::vector<std::string>;
void ShareNote(ShareCalls& calls, const std::string& what, const CFileInfoArray& records) {
  std::string line = what;
  for (const std::string& name : ShareNames(records)) line += " " + name;
  calls.push_back(line);
}

struct ShareBurning : IBurnCommands {
  explicit ShareBurning(ShareCalls& c) : calls(c) {}
  void BurnSelection(const CFileInfoArray& records, bool fromAlbum) override {
    ShareNote(calls, fromAlbum ? "burn album files" : "burn files", records);
  }
  void BurnSelectionAs(const CFileInfoArray& records, int, const char*) override { ShareNote(calls, "burn as", records); }
  void BurnAlbum(IBurnFilesIface*) override { calls.emplace_back("burn the album"); }
  void BurnAlbumFile(const char* path) override { calls.push_back("burn album file " + ShareName(path)); }
  int AskBurnSource() override {
    calls.emplace_back("ask what to burn");
    return IDOK;
  }
  void ShowRecorderInfo() override {}
  void ShowDiscInfo() override {}
  void OnWriterFinished() override {}
  void StartCoverEditor(IBurnFilesIface*) override { calls.emplace_back("cover editor"); }
  ShareCalls& calls;
};
struct SharePrinting : IPhotoPrintDialog {
  explicit SharePrinting(ShareCalls& c) : calls(c) {}
  void Run(const CFileInfoArray& records, int tab, CWnd*) override {
    ShareNote(calls, "print on " + std::to_string(tab), records);
  }
  bool OffersPage(int tab) const override { return tab == kPrinterTab || offersOrder; }
  ShareCalls& calls;
  bool offersOrder = true;
};
struct SharePictureExport : IPictureExportCommand {
  explicit SharePictureExport(ShareCalls& c) : calls(c) {}
  void Run(const CFileInfoArray& records, CWnd*) override {
    ShareNote(calls, "export", records);
    if (whileRunning) whileRunning();
  }
  ShareCalls& calls;
  std::function<void()> whileRunning;
};
struct ShareMobile : IMobileExportCommand {
  explicit ShareMobile(ShareCalls& c) : calls(c) {}
  void Run(const CFileInfoArray& records, CWnd*, bool asAlbum) override {
    ShareNote(calls, asAlbum ? "to the phone as album" : "to the phone", records);
  }
  ShareCalls& calls;
};
struct ShareChooser : IExportChooser {
  explicit ShareChooser(ShareCalls& c) : calls(c) {}
  int Choose(CWnd*) override {
    calls.emplace_back("choose");
    return choice;
  }
  ShareCalls& calls;
  int choice = -1;
};
struct ShareConversion : IConversionService {
  explicit ShareConversion(ShareCalls& c) : calls(c) {}
  bool ConvertFiles(const CFileInfoArray& records, int, CWnd*) override {
    ShareNote(calls, "convert", records);
    return true;
  }
  // Converts in the stand-in's mind into `made` (a Linux folder; none
  // when the user cancelled).
  bool ConvertAndWait(const CFileInfoArray& records, int, DWORD flags, CWnd*, std::string& folder) override {
    ShareNote(calls, "convert", records);
    dialogFlags = flags;
    folder = made.empty() ? std::string() : platform::ToDrivePath(made);
    return !made.empty();
  }
  // A plain hidden window under the main window stands for the
  // conversions' window.
  std::unique_ptr<CWnd> MakeConvertDialog(CWnd* parent) override {
    ++windows;
    auto window = std::make_unique<CWnd>();
    if (!window->CreateEx(0, AfxRegisterWndClass(0), "conversions", WS_POPUP, RECT{0, 0, 120, 80}, parent, 0))
      return nullptr;
    return window;
  }
  ShareCalls& calls;
  std::string made;
  int windows = 0;
  DWORD dialogFlags = 0;
};
struct ShareSlideshows : ISlideshowPackager {
  explicit ShareSlideshows(ShareCalls& c) : calls(c) {}
  bool MakeSlideshow(const CFileInfoArray& records, Kind kind, CWnd*) override {
    ShareNote(calls, kind == kScreensaver ? "screensaver" : "program", records);
    return true;
  }
  ShareCalls& calls;
};
// Writes the panorama it is told to, as the stitch would, and hands its
// path back; with none it was cancelled.
struct SharePanorama : IPanoramaCreator {
  explicit SharePanorama(ShareCalls& c) : calls(c) {}
  std::string Run(const CFileInfoArray& records, CWnd*) override {
    ShareNote(calls, "panorama", records);
    if (result.empty()) return {};
    std::filesystem::create_directories(std::filesystem::path(result).parent_path());
    std::filesystem::copy_file(source, result, std::filesystem::copy_options::overwrite_existing);
    return platform::ToDrivePath(result);
  }
  ShareCalls& calls;
  std::string source, result;
};

class ShareCommands : public ListsWindow {
 protected:
  void SetUp() override {
    SetBurnCommands(&burning_);
    SetPhotoPrintDialog(&printing_);
    SetPictureExportCommand(&export_);
    SetMobileExportCommand(&mobile_);
    SetExportChooser(&chooser_);
    SetConversionService(&conversion_);
    SetPanoramaCreator(&panorama_);
    SetSlideshowPackager(&slideshows_);
    ListsWindow::SetUp();
    for (const char* name : {"a.jpg", "b.jpg", "clip.mp4", "song.mp3"}) dir_.write(std::string("Shown/") + name, "x");
    dir_.write("Albums/trip.alb", "x");
    explorer_ = Add<CExplorerListBox>(2950, RECT{10, 10, 340, 400});
    albums_ = Add<CExplorerListBox>(2963, RECT{350, 10, 690, 400});
    ASSERT_TRUE(Show(explorer_, "Shown"));
    ASSERT_TRUE(Show(albums_, "Albums"));
    controller_->SetActiveListId(2950);
  }
  void TearDown() override {
    ListsWindow::TearDown();
    // The lists drew their rows' icons while a menu was open.
    ClearShellIconCaches();
    SetSlideshowPackager(nullptr);
    SetPanoramaCreator(nullptr);
    SetConversionService(nullptr);
    SetExportChooser(nullptr);
    SetMobileExportCommand(nullptr);
    SetPictureExportCommand(nullptr);
    SetPhotoPrintDialog(nullptr);
    SetBurnCommands(nullptr);
    CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
  }
  bool Show(CExplorerListBox* list, const char* folder) {
    return list->ChangeDirectory(CTessoPath((platform::ToDrivePath(dir_.file(folder)) + "\\").c_str()),
                                 CExplorerListBox::kFolderListing, nullptr, nullptr) != FALSE;
  }
  void Select(CExplorerListBox* list, const char* folder, const std::vector<std::string>& names) {
    list->SelectAll(false);
    for (size_t i = 0; i < names.size(); ++i)
      ASSERT_NE(list->SelectItemByPath(platform::ToDrivePath(dir_.file(std::string(folder) + "/" + names[i])).c_str(),
                                       true, i > 0, nullptr, true),
                nullptr)
          << names[i];
  }
  // The shown folder's two photos, selected in the explorer.
  void SelectBothPhotos(CFileInfoArray& records) {
    Select(explorer_, "Shown", {"a.jpg", "b.jpg"});
    explorer_->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
    ASSERT_EQ(records.GetCount(), 2);
  }
  // Sends the command; the texts of the boxes it showed, each answered
  // with `answer`.
  std::vector<std::string> Command(UINT id, int boxes, int answer = IDOK) {
    std::vector<std::string> texts;
    std::vector<ModalAnswers::Step> steps;
    for (int i = 0; i < boxes; ++i) steps.push_back(ModalAnswers::Box(answer, &texts));
    ModalAnswers answers(steps);
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return texts;
  }

  ShareCalls calls_;
  ShareBurning burning_{calls_};
  SharePrinting printing_{calls_};
  SharePictureExport export_{calls_};
  ShareMobile mobile_{calls_};
  ShareChooser chooser_{calls_};
  ShareConversion conversion_{calls_};
  SharePanorama panorama_{calls_};
  ShareSlideshows slideshows_{calls_};
  CExplorerListBox* explorer_ = nullptr;
  CExplorerListBox* albums_ = nullptr;
};

constexpr char kSharePhotosHint[] = "You need to select photos in Explorer first.";

TEST_F(ShareCommands, BurningHandsEachListsFilesOrShowsWhatIsMissing) {
  const struct {
    const char* what;
    int active;
    UINT command;
    std::vector<std::string> selected;
    const char* box;
    std::vector<std::string> calls;
  } rows[] = {
      {"two photos of the explorer", 2950, 35275, {"a.jpg", "b.jpg"}, nullptr, {"burn files a.jpg b.jpg"}},
      {"the Burn button burns the selection", 2950, 32616, {"b.jpg"}, nullptr, {"burn files b.jpg"}},
      {"all of the explorer", 2950, 35283, {"a.jpg"}, nullptr,
       {"burn files a.jpg b.jpg clip.mp4 song.mp3"}},
      {"nothing selected in the explorer", 2950, 35275, {}, kSharePhotosHint, {}},
      {"the focused album of the albums list", 2963, 35275, {}, nullptr, {"burn album file trip.alb"}},
      {"a list that holds nothing to burn", 2956, 35275, {}, 
       "In order to burn files you have to either select them in Explorer or add them to the playlist.", {}},
      {"an album with no entries", 2951, 35275, {}, kSharePhotosHint, {}},
  };
  Select(albums_, "Albums", {"trip.alb"});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    Select(explorer_, "Shown", row.selected);
    controller_->SetActiveListId(row.active);
    const std::vector<std::string> texts = Command(row.command, row.box ? 1 : 0);
    EXPECT_EQ(calls_, row.calls);
    if (row.box) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], row.box);
    }
  }
}

// "Burn CD...": with only the parent entry selected in the explorer and no
// album entries, the album selected in the albums list is burned.
TEST_F(ShareCommands, ChoosingWhatToBurnFromTheParentEntryBurnsTheSelectedAlbumFile) {
  CExplorerListBox::ShowParentItemSetting().SetValue(1);
  CExplorerListBox::ShowParentItemSetting().Save();
  ASSERT_TRUE(Show(explorer_, "Shown"));
  CRV_RVTLCViewItem* parent = nullptr;
  for (CRV_RVTLCViewItem* item = explorer_->GetFirstChildItem(nullptr); item && !parent;
       item = explorer_->GetNextSiblingItem(item))
    if (auto* row = dynamic_cast<CYVTessoItem*>(item); row && row->IsParentDirEntry()) parent = item;
  ASSERT_NE(parent, nullptr) << "the explorer shows \"[..]\"";
  explorer_->SelectAll(false);
  explorer_->SelectItem(parent, true, false);
  const struct {
    const char* what;
    std::vector<std::string> albums;
    const char* box;
    std::vector<std::string> calls;
  } rows[] = {
      {"an album selected in the albums list", {"trip.alb"}, nullptr, {"burn album file trip.alb"}},
      {"no album selected either", {}, "Please select the files you wish to burn.", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    Select(albums_, "Albums", row.albums);
    controller_->SetActiveListId(2950);
    const std::vector<std::string> texts = Command(35007, row.box ? 1 : 0);
    EXPECT_EQ(calls_, row.calls);
    if (row.box) EXPECT_EQ(texts, std::vector<std::string>{row.box});
  }
  CExplorerListBox::ShowParentItemSetting().SetValue(0);
  CExplorerListBox::ShowParentItemSetting().Save();
}

TEST_F(ShareCommands, PrintingHandsOnlyTheSelectedPhotos) {
  const struct {
    const char* what;
    UINT command;
    std::vector<std::string> selected;
    std::vector<std::string> calls;
  } rows[] = {
      {"the Print button with a photo and a song", 32617, {"a.jpg", "song.mp3"}, {"print on 1 a.jpg"}},
      {"print all", 35294, {"song.mp3"}, {"print on 1 a.jpg b.jpg"}},
      {"a song alone", 34285, {"song.mp3"}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    Select(explorer_, "Shown", row.selected);
    controller_->SetActiveListId(2950);
    const std::vector<std::string> texts = Command(row.command, row.calls.empty() ? 1 : 0);
    EXPECT_EQ(calls_, row.calls);
    if (row.calls.empty()) EXPECT_EQ(texts, std::vector<std::string>{kSharePhotosHint});
  }
}

// The print's mode is the page the printing opens on, from the printer to
// the online order and the photo book; an empty list prints nothing.
TEST_F(ShareCommands, PrintingOpensOnThePageItsModeNames) {
  CFileInfoArray records;
  Select(explorer_, "Shown", {"a.jpg"});
  explorer_->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
  ASSERT_EQ(records.GetCount(), 1);
  for (int mode : {1, 2, 3}) {
    calls_.clear();
    EXPECT_TRUE(controller_->PrintPhotos(records, mode));
    EXPECT_EQ(calls_, std::vector<std::string>{"print on " + std::to_string(mode) + " a.jpg"});
  }
  calls_.clear();
  std::vector<std::string> texts;
  ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
  EXPECT_FALSE(controller_->PrintPhotos(CFileInfoArray(), 1));
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(texts.size(), 1u) << "the empty album's hint";
}

// The album goes to the phone as an album (the dialog's album choice fixed
// on); the selection and the plain dialog send files as the user chooses.
TEST_F(ShareCommands, ThePhoneGetsTheAlbumAsAnAlbumAndASelectionAsFiles) {
  const struct {
    const char* what;
    std::function<void()> start;
    std::string call;
  } rows[] = {
      {"the current album", [this] { controller_->ExportCurrentToMobile(); }, "to the phone as album"},
      {"the dialog alone", [this] { controller_->ExportToMobileDialog(); }, "to the phone"},
      {"the selection's command", [this] { Command(35250, 0, IDOK); }, "to the phone a.jpg"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    Select(explorer_, "Shown", {"a.jpg"});
    controller_->SetActiveListId(2950);
    row.start();
    EXPECT_EQ(calls_, std::vector<std::string>{row.call});
  }
}

// The Export button exports the selection at once: pictures one by one in the
// easy mode, the chooser's choice in the expert mode; a selection with a
// video can only become a video show, and "No" exports nothing.
TEST_F(ShareCommands, TheExportButtonExportsTheSelectionAsTheModeAndTheChooserSay) {
  const struct {
    const char* what;
    eAppMode mode;
    std::vector<std::string> selected;
    int choice;
    int questions;
    std::vector<std::string> calls;
  } rows[] = {
      {"easy mode", eAppModeEasy, {"a.jpg", "b.jpg"}, -1, 0, {"export a.jpg b.jpg"}},
      {"easy mode, a song", eAppModeEasy, {"song.mp3"}, -1, 0, {"convert song.mp3"}},
      {"expert mode, to a phone", eAppModeExpert, {"a.jpg"}, IExportChooser::kMobile, 0, {"choose", "to the phone a.jpg"}},
      {"expert mode, cancelled", eAppModeExpert, {"a.jpg"}, -1, 0, {"choose"}},
      {"a video answered No", eAppModeExpert, {"a.jpg", "clip.mp4"}, IExportChooser::kMobile, 1, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    chooser_.choice = row.choice;
    CAppModeMgr::GetInstance()->SetMode(row.mode);
    Select(explorer_, "Shown", row.selected);
    controller_->SetActiveListId(2950);
    const std::vector<std::string> texts = Command(35019, row.questions, IDNO);
    EXPECT_EQ(calls_, row.calls);
    if (row.questions) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].rfind("There are videos in the current selection.", 0), 0u) << texts[0];
    }
  }
}

// An export with nothing chosen says what to choose, from the button, the
// menu and the explorer tab's Convert button alike.
TEST_F(ShareCommands, AnExportOfNothingSaysWhatToSelect) {
  CAppModeMgr::GetInstance()->SetMode(eAppModeExpert);
  for (UINT command : {35019u, 35023u, 34232u}) {
    SCOPED_TRACE(command);
    calls_.clear();
    Select(explorer_, "Shown", {});
    controller_->SetActiveListId(2950);
    const std::vector<std::string> texts = Command(command, 1);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(texts, std::vector<std::string>{"To perform this task you must first select files or folders in the explorer."});
  }
}

// The explorer tab's Convert buttons export the explorer side's files
// whichever list is active: a photo goes to the picture export, a song is
// converted, a selected folder stands for the files in it, and a video
// among them asks first.
TEST_F(ShareCommands, TheTabsConvertButtonsExportTheExplorersSelectionOrAll) {
  // The program's own answer to which files a folder's listing takes in.
  CMediaBrowserServices::Register();
  for (const char* name : {"Trip/c.jpg", "Trip/Day 2/d.jpg", "Trip/Day 2/notes.txt"})
    dir_.write(std::string("Shown/") + name, "x");
  ASSERT_TRUE(Show(explorer_, "Shown"));
  const struct {
    const char* what;
    UINT command;
    std::vector<std::string> selected;
    int questions;
    std::vector<std::string> calls;
  } rows[] = {
      {"Selection, a photo", 34232, {"a.jpg"}, 0, {"export a.jpg"}},
      {"Selection, a song", 34232, {"song.mp3"}, 0, {"convert song.mp3"}},
      {"Selection, a folder", 34232, {"Trip"}, 0, {"export c.jpg d.jpg"}},
      {"All, with the video answered No", 34233, {"a.jpg"}, 1, {}},
  };
  CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    Select(explorer_, "Shown", row.selected);
    controller_->SetActiveListId(2963);
    const std::vector<std::string> texts = Command(row.command, row.questions, IDNO);
    EXPECT_EQ(calls_, row.calls);
    ASSERT_EQ(texts.size(), static_cast<size_t>(row.questions));
    if (row.questions) EXPECT_EQ(texts[0].rfind("There are videos in the current selection.", 0), 0u) << texts[0];
  }
}

// The main window's export menu (the photo manager's button exports at
// once instead) opens under the Export button, pressed until the export
// chosen there has run; closing the menu exports nothing.
TEST_F(ShareCommands, TheExportMenuRunsTheChosenExportWithTheButtonPressed) {
  const struct {
    const char* what;
    std::vector<int> keys;
    std::vector<std::string> calls;
  } rows[] = {
      {"Export selected...", {VK_DOWN, VK_RETURN}, {"export a.jpg"}},
      {"closed with Escape", {VK_ESCAPE}, {}},
  };
  CAppModeMgr::GetInstance()->SetMode(eAppModeEasy);
  CRV_UniButton* button = window_->GetUniButtonItem(35019);
  ASSERT_NE(button, nullptr);
  int pressedWhileRunning = -1;
  export_.whileRunning = [&] { pressedWhileRunning = button->GetCheck(); };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    pressedWhileRunning = -1;
    Select(explorer_, "Shown", {"a.jpg"});
    controller_->SetActiveListId(2950);
    Window().menusShown = 0;
    Window().menuKeys = row.keys;
    Window().CKestruneDlg::ShowExportMenu();
    EXPECT_EQ(Window().menusShown, 1) << "the menu opened";
    RECT under{};
    button->GetWindowRect(&under);
    EXPECT_EQ(Window().menuRect.left, under.left) << "at the button's lower left corner";
    EXPECT_EQ(Window().menuRect.top, under.bottom);
    EXPECT_EQ(calls_, row.calls);
    if (!row.calls.empty()) EXPECT_EQ(pressedWhileRunning, 1);
    EXPECT_EQ(button->GetCheck(), 0) << "released afterwards";
  }
  export_.whileRunning = nullptr;
}

// Converting a selection of photos and a song asks once which to convert;
// Cancel converts nothing, "Photos" only the photos.
TEST_F(ShareCommands, AMixedSelectionAsksOnceWhatToConvert) {
  const std::string photo = platform::ToDrivePath(dir_.file("Shown/a.jpg"));
  const struct {
    const char* what;
    UINT answer;
    std::vector<std::string> calls;
  } rows[] = {
      {"Cancel", kFirstChoiceId + 2, {}},
      {"Photos", kFirstChoiceId + 1, {"convert a.jpg b.jpg"}},
      {"Audio", kFirstChoiceId, {"convert song.mp3"}},
  };
  CFileInfoArray records;
  Select(explorer_, "Shown", {"a.jpg", "song.mp3", "b.jpg"});
  explorer_->CollectSelectedFileInfos(records, FALSE, FALSE, TRUE, FALSE);
  ASSERT_EQ(records.GetCount(), 3);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    ModalAnswers answers({ModalAnswers::Type(0, "", static_cast<int>(row.answer))});
    controller_->ConvertPlaylistWithChoice(records);
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(calls_, row.calls);
  }
}

// An engine whose sound output starts or not, and nothing else of the
// playback subsystem.
struct ShareEngine : StillPlayEngine {
  bool EnsureOutput() override { return starts; }
  bool starts = true;
};
struct SharePlayback : IPlaybackServices {
  SharePlayback() { SetPlaybackServices(this); }
  ~SharePlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return nullptr; }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  ShareEngine engine;
};

// The album's conversion needs the engine's output running, and tells the
// dialog whether the album keeps its video setups.
TEST_F(ShareCommands, TheAlbumsConversionNeedsTheSoundOutputAndNamesTheAlbumsVideoSetups) {
  SharePlayback playback;
  CFileInfoArray records;
  ASSERT_NO_FATAL_FAILURE(SelectBothPhotos(records));
  const struct {
    const char* what;
    bool starts;
    bool videoSetups;
    std::vector<std::string> calls;
    DWORD flags;
  } rows[] = {
      {"plain album", true, false, {"convert a.jpg b.jpg"}, 0x501A},
      {"album keeping its video setups", true, true, {"convert a.jpg b.jpg"}, 0x521A},
      {"output does not start", false, false, {}, 0},
  };
  conversion_.made = dir_.file("Shown");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    conversion_.dialogFlags = 0;
    playback.engine.starts = row.starts;
    controller_->ConvertPlaylistWithChoice(records, row.videoSetups);
    EXPECT_EQ(calls_, row.calls);
    EXPECT_EQ(conversion_.dialogFlags, row.flags);
  }
  conversion_.made.clear();
}

// A panorama that was made is counted and shown selected in the explorer:
// beside the photos the shown folder gains its row, elsewhere the explorer
// goes to its folder. A cancelled one changes nothing.
TEST_F(ShareCommands, AMadePanoramaIsCountedAndSelectedInTheExplorer) {
  const struct {
    const char* what;
    const char* result;
    const char* folder;
    std::vector<std::string> selected;
    UINT counted;
  } rows[] = {
      {"beside the photos", "Shown/a_pan.jpg", "Shown", {"a_pan.jpg"}, 1},
      {"in a folder of its own", "Panoramas/trip.jpg", "Panoramas", {"trip.jpg"}, 1},
      {"cancelled", nullptr, "Shown", {"a.jpg", "b.jpg", "song.mp3"}, 0},
  };
  CCRMInt& counter = NamedUsageCounter(21, "Panorama_Intern");
  panorama_.source = dir_.file("Shown/a.jpg");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    ASSERT_TRUE(Show(explorer_, "Shown"));
    Select(explorer_, "Shown", {"a.jpg", "b.jpg", "song.mp3"});
    controller_->SetActiveListId(2950);
    panorama_.result = row.result ? dir_.file(row.result) : "";
    const UINT before = counter.GetCount();
    Command(1500, 0);
    EXPECT_EQ(calls_, std::vector<std::string>{"panorama a.jpg b.jpg"}) << "only the photos are offered";
    EXPECT_EQ(counter.GetCount() - before, row.counted);
    std::string shown = explorer_->GetCurrentPathText();
    if (!shown.empty() && shown.back() == '\\') shown.pop_back();
    EXPECT_EQ(ShareName(shown.c_str()), row.folder);
    CFileInfoArray selected;
    explorer_->CollectSelectedFileInfos(selected, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(ShareNames(selected), row.selected);
  }
}

// Without a photo among the selection nothing is offered for a panorama.
TEST_F(ShareCommands, APanoramaWithoutPhotosOnlySaysSo) {
  Select(explorer_, "Shown", {"song.mp3"});
  controller_->SetActiveListId(2950);
  const std::vector<std::string> texts = Command(1500, 1);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(texts, std::vector<std::string>{"Please select the photos for the panorama."});
}

// A slideshow program or a screensaver from the chooser: the box says why
// the pictures are converted, only the photos go to the packager and the
// rest is named as left out; the desktop backgrounds have no maker.
TEST_F(ShareCommands, TheChoosersSlideshowsSayWhyAndTakeOnlyThePhotos) {
  const struct {
    const char* what;
    int choice;
    std::vector<std::string> selected;
    std::vector<std::string> boxes;  // the start of each box's text
    std::vector<std::string> calls;
  } rows[] = {
      {"a program of two photos", IExportChooser::kSlideshowProgram, {"a.jpg", "b.jpg"},
       {"To create a slideshow the pictures"}, {"choose", "program a.jpg b.jpg"}},
      {"a screensaver of a photo and a song", IExportChooser::kScreensaver, {"a.jpg", "song.mp3"},
       {"Only photos can be edited", "To create a screensaver the pictures"}, {"choose", "screensaver a.jpg"}},
      {"a program of a song alone", IExportChooser::kSlideshowProgram, {"song.mp3"}, {"Only photos can be edited"},
       {"choose"}},
      {"a desktop background", IExportChooser::kDesktopBackground, {"a.jpg"}, {}, {"choose"}},
  };
  CAppModeMgr::GetInstance()->SetMode(eAppModeExpert);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    chooser_.choice = row.choice;
    Select(explorer_, "Shown", row.selected);
    controller_->SetActiveListId(2950);
    const std::vector<std::string> texts = Command(35019, static_cast<int>(row.boxes.size()));
    EXPECT_EQ(calls_, row.calls);
    ASSERT_EQ(texts.size(), row.boxes.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].rfind(row.boxes[i], 0), 0u) << texts[i];
  }
}

// Each print counts as what it is: on paper from the print page, or as an
// order from the online print service, which opens on its own page.
TEST_F(ShareCommands, EachPrintCountsItsOwnKind) {
  MainWindowCounters& counters = MainWindowCounters::Instance();
  const struct {
    const char* what;
    UINT command;
    std::vector<std::string> calls;
    UINT prints, orders;
  } rows[] = {
      {"print selected", 34285, {"print on 1 a.jpg"}, 1, 0},
      {"order prints online", 35062, {"print on 2 a.jpg"}, 0, 1},
  };
  Select(explorer_, "Shown", {"a.jpg"});
  controller_->SetActiveListId(2950);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    const UINT prints = counters.printExport.GetCount(), orders = counters.onlinePrintExport.GetCount();
    Command(row.command, 0);
    EXPECT_EQ(calls_, row.calls);
    EXPECT_EQ(counters.printExport.GetCount() - prints, row.prints);
    EXPECT_EQ(counters.onlinePrintExport.GetCount() - orders, row.orders);
  }
}

// Ordering prints is offered only while the online print service gives its
// page: else the print window would open on the local printer alone.
// Sent by a key or the help wizard instead of the menu, the held-back
// command does nothing either.
TEST_F(ShareCommands, OrderingPrintsIsGreyedWhileNoPrintServiceIsOffered) {
  Select(explorer_, "Shown", {"a.jpg"});
  controller_->SetActiveListId(2950);
  for (const bool offered : {false, true}) {
    SCOPED_TRACE(offered ? "offered" : "not offered");
    printing_.offersOrder = offered;
    EXPECT_EQ(window_->GetCommandMap().IsEnabled(35062), offered);
    EXPECT_TRUE(window_->GetCommandMap().IsEnabled(34285)) << "printing on paper is always there";
    calls_.clear();
    Command(35062, 0);
    EXPECT_EQ(calls_.empty(), !offered) << (calls_.empty() ? std::string() : calls_.front());
  }
}

// The conversions' window is the main window's: made once and shown
// centred, made again after the user closed it, and not there without
// the conversion.
TEST_F(ShareCommands, TheConversionsWindowIsMadeOnceAndAgainWhenClosed) {
  CWnd* first = window_->ShowConvertDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_EQ(window_->ShowConvertDialog(), first);
  EXPECT_EQ(conversion_.windows, 1);
  first->DestroyWindow();
  CWnd* second = window_->ShowConvertDialog();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->GetSafeHwnd() != nullptr);
  EXPECT_EQ(conversion_.windows, 2);
  SetConversionService(nullptr);
  second->DestroyWindow();
  EXPECT_EQ(window_->ShowConvertDialog(), nullptr);
  SetConversionService(&conversion_);
}

// After the album's photos were converted the explorer shows where they
// went; a cancelled conversion leaves it where it was.
TEST_F(ShareCommands, ConvertedFilesAreShownWhereTheyWent) {
  CFileInfoArray records;
  ASSERT_NO_FATAL_FAILURE(SelectBothPhotos(records));
  const struct {
    const char* what;
    const char* made;
    bool converted;
    const char* shown;
  } rows[] = {
      {"converted", "Converted", true, "Converted"},
      {"cancelled", nullptr, false, "Shown"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    calls_.clear();
    ASSERT_TRUE(Show(explorer_, "Shown"));
    if (row.made) fs::create_directories(dir_.file(row.made));
    conversion_.made = row.made ? dir_.file(row.made) : "";
    EXPECT_EQ(controller_->ConvertPlaylistWithChoice(records), row.converted);
    EXPECT_EQ(calls_, std::vector<std::string>{"convert a.jpg b.jpg"});
    std::string shown = explorer_->GetCurrentPathText();
    if (!shown.empty() && shown.back() == '\\') shown.pop_back();
    EXPECT_EQ(ShareName(shown.c_str()), row.shown);
  }
  conversion_.made.clear();
}

// The album's play list, made by the controller as the program's playback
// makes it.
struct ShareAlbumPlayback : IPlaybackServices {
  ShareAlbumPlayback() { SetPlaybackServices(this); }
  ~ShareAlbumPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    return std::make_unique<CSetupPlaylist>(listId);
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
};
// The archive's folder and name as the user gives them.
struct ShareZipUser : IZipCommandUI {
  ShareZipUser() { SetZipCommandUI(this); }
  ~ShareZipUser() override { SetZipCommandUI(nullptr); }
  BOOL PickFolder(const char*, CString& picked) override {
    picked = folder.c_str();
    return TRUE;
  }
  int AskZipParameters(UINT, ZipParameters& parameters) override {
    parameters.archiveName = "album";
    return IDOK;
  }
  IProgressDlg* ShowProgressMessage(UINT, UINT) override { return &progress; }
  void CloseProgressMessage() override {}
  std::string folder;
  lumira::test::QuietProgress progress;
};

class ShareAlbumZip : public ShareCommands {
 protected:
  // The controller makes its album when it is made, in the window's set-up.
  void SetUp() override {
    playback_ = std::make_unique<ShareAlbumPlayback>();
    ShareCommands::SetUp();
    CZipManager::SetCurrentPlaylistSource([this]() -> IBurnFilesIface* {
      return dynamic_cast<IBurnFilesIface*>(controller_->GetSetupPlaylist(CTessoMain::kAlbumList));
    });
  }
  void TearDown() override {
    CZipManager::SetCurrentPlaylistSource(nullptr);
    ShareCommands::TearDown();
    playback_.reset();
  }
  std::unique_ptr<ShareAlbumPlayback> playback_;
};

// "Photos as ZIP archive" on the album packs the album's play list: its
// photos are stored under their own folders, as the play list names them,
// not under the folder the explorer happens to show.
TEST_F(ShareAlbumZip, PhotosAsZipArchivePacksTheAlbumsPlayList) {
  auto* album = dynamic_cast<CSetupPlaylist*>(controller_->GetSetupPlaylist(CTessoMain::kAlbumList));
  ASSERT_NE(album, nullptr);
  std::vector<std::string> expected;
  for (const char* name : {"a.jpg", "b.jpg"}) {
    const std::string path = platform::ToDrivePath(dir_.file(std::string("Shown/") + name));
    playlisttest::Add(*album, path);
    std::string stored = path.substr(3);
    for (char& c : stored)
      if (c == '\\') c = '/';
    expected.push_back(stored);
  }
  fs::create_directories(dir_.file("Out"));
  ShareZipUser user;
  user.folder = platform::ToDrivePath(dir_.file("Out"));
  playlisttest::AnsweringBox confirmed(IDOK);
  chooser_.choice = IExportChooser::kZip;
  ASSERT_TRUE(Show(explorer_, "Shown"));
  Window().ExportAlbum();

  CZipArchive archive;
  archive.Open(platform::ToDrivePath(dir_.file("Out/album.ZIP")).c_str(), CZipArchive::zipOpenReadOnly);
  std::vector<std::string> stored;
  for (int i = 0; i < archive.GetCount(); ++i) stored.emplace_back(archive.GetEntryName(i).GetString());
  archive.Close();
  EXPECT_EQ(stored, expected);
}

}  // namespace
}  // namespace mainwnd_test
