// The import window's device page in its two forms: the simple one hides
// the options most imports leave alone and switches them off, "Advanced >>"
// shows them, and the next window opens in the form chosen last. The path
// box offers the destinations of the last imports, the latest first. The
// card's files are sorted by the sort menu's commands, and "Clear" deletes
// the selected ones from the card only when the user agrees. The view
// menu's modes show each photo's picture as a tile, or text with an icon;
// Control+A and the key map's keys reach the file list. A long listing
// shows the main window's box, whose Cancel keeps the files found so far;
// a move that leaves originals on the device says so. The details views
// show a header of the source kind's columns, kept per kind; the skin's
// layouts close up the simple page below a longer list. The file list is
// the camera list: its rows are camera rows, whose pictures its background
// work makes.
#include "acquire/import/CCameraImportDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "acquire/devices/IPortableSources.h"
#include "acquire/import/CCameraListBox.h"
#include "browser/grouping/CYVCGroupItem.h"
#include "browser/items/CYVCameraItem.h"
#include "browser/items/ColumnKinds.h"
#include "files/model/CFileInfo.h"
#include "platform/mfc/CDC.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"
#include "acquire/import/CImportTabsDlg.h"
#include "app/core/CKestruneApp.h"
#include "app/shell/ShellIconCache.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/gdi/Gdi.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShownPath.h"
#include "platform/user/CommonControls.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/SkinServices.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "tests/burn/support/MainWindowBox.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/CNameConflictDlg.h"

namespace {

class ImportPageMainWindow : public CWnd {
 public:
  ImportPageMainWindow() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "main", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
             nullptr);
  }
  ~ImportPageMainWindow() override { DestroyWindow(); }
};

// The program's worker threads while it lives, as the application starts
// them.
struct ImportPageWorkers {
  ImportPageWorkers() {
    CreateAsyncEnvironment();
    // Without the program's activity level the workers start held.
    WaitForAsyncJobs(0);
  }
  ~ImportPageWorkers() { DestroyAsyncEnvironment(); }
};

class CameraImportPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
  // The rows painted took their icons from the program's shared cache.
  void TearDown() override { ClearShellIconCaches(); }
  static bool Shown(CWnd* window) { return window && window->GetSafeHwnd() && (window->GetStyle() & WS_VISIBLE); }
  static void Click(CWnd& dialog, int id) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
  }
  static std::string Text(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
  int Setting(const char* key) { return app.GetSettingInt("CameraImport", key, -1); }
  static CCameraListBox& List(CCameraImportDlg& page) { return *page.GetCameraList(); }
  static std::string NameOf(CRV_RVTLCViewItem* row) {
    auto* file = dynamic_cast<CYVFileItem*>(row);
    CFileInfo* record = file ? file->GetFileInfo(TRUE) : nullptr;
    return record ? record->GetDisplayName() : "";
  }
  // What the list shows, top to bottom: a group's header by its label,
  // a file by its name.
  static std::vector<std::string> Listed(CCameraImportDlg& page) {
    std::vector<std::string> names;
    CCameraListBox& list = List(page);
    for (CRV_RVTLCViewItem* top = list.GetFirstChildItem(nullptr); top; top = list.GetNextSiblingItem(top)) {
      if (auto* group = dynamic_cast<CYVCGroupItem*>(top)) {
        names.emplace_back(group->GetGroupKey().label);
        for (CRV_RVTLCViewItem* row = list.GetFirstChildItem(top); row; row = list.GetNextSiblingItem(row))
          names.push_back(NameOf(row));
        continue;
      }
      names.push_back(NameOf(top));
    }
    return names;
  }
  // The names of the files an import would take.
  static std::vector<std::string> Chosen(CCameraImportDlg& page) {
    std::vector<std::string> names;
    for (const CardFile& file : List(page).GetSelectedFiles()) names.push_back(file.name);
    return names;
  }
  static size_t FileCount(CCameraImportDlg& page) { return List(page).GetFileRows().size(); }
  // Only the file rows at `places` (in the list's order of files) chosen.
  static void ChooseRows(CCameraImportDlg& page, const std::vector<size_t>& places) {
    CCameraListBox& list = List(page);
    list.SelectAll(false);
    const std::vector<CRV_RVTLCViewItem*> rows = list.GetFileRows();
    for (size_t place : places) list.SetItemSelected(rows.at(place), true, true);
  }
  static bool RowChosen(CCameraImportDlg& page, size_t place) {
    CCameraListBox& list = List(page);
    return list.GetView()->IsItemSelected(list.GetFileRows().at(place));
  }
  // A card of three files of different names, kinds, sizes and times;
  // `apart` between the files' making.
  std::string MakeCard(std::chrono::milliseconds apart = std::chrono::milliseconds(30)) {
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() / "card/DCIM/100TEST");
    const auto now = fs::file_time_type::clock::now();
    const struct {
      const char* name;
      size_t size;
      int hoursAgo;
    } files[] = {{"IMG_B.jpg", 3000, 30}, {"img_a.JPG", 1000, 10}, {"C.wav", 2000, 20}};
    for (const auto& file : files) {
      const std::string path = dir.file(std::string("card/DCIM/100TEST/") + file.name);
      dir.write(std::string("card/DCIM/100TEST/") + file.name, std::string(file.size, 'x'));
      fs::last_write_time(path, now - std::chrono::hours(file.hoursAgo));
      // The file system stamps a file's making by a clock of some
      // milliseconds' steps: files made in one step would tie.
      std::this_thread::sleep_for(apart);
    }
    return platform::ToDrivePath(dir.file("card"));
  }

  // The card with IMG_B.jpg a red photo, and the pictures of rows made as
  // the program makes them.
  std::string MakeRedCard() {
    RegisterThumbnailImagingService();
    RegisterItemThumbnailMaker();
    const std::string card = MakeCard();
    lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", dir.file("card/DCIM/100TEST/IMG_B.jpg")});
    return card;
  }

  // The import window on the red card, shown: its list's background work
  // runs for a list on the screen only, on the program's worker threads.
  bool OpenRedCardShown() {
    workers = std::make_unique<ImportPageWorkers>();
    shown = std::make_unique<CImportTabsDlg>(CImportTabsDlg::kDevices, MakeRedCard(), &main);
    if (!shown->Create(CImportTabsDlg::kTemplateId, &main)) return false;
    shown->ShowWindow(SW_SHOW);
    return true;
  }

  CKestruneApp app;
  lumira::test::TempDir dir;
  ImportPageMainWindow main;
  std::unique_ptr<ImportPageWorkers> workers;
  std::unique_ptr<CImportTabsDlg> shown;
};

// The options the simple form does not show.
constexpr int kImportPageAdvancedOnly[] = {
    CCameraImportDlg::kSubfolderByName, CCameraImportDlg::kSubfolderName, CCameraImportDlg::kFileNameLabel,
    CCameraImportDlg::kFileName,        CCameraImportDlg::kUseAlbum,      CCameraImportDlg::kAlbum,
    CCameraImportDlg::kConvert,         CCameraImportDlg::kImageProperties, CCameraImportDlg::kClear,
    CCameraImportDlg::kBackup,          CCameraImportDlg::kBackupFolder,  CCameraImportDlg::kBrowseBackup,
    CCameraImportDlg::kView,
};

TEST_F(CameraImportPage, TheSimpleFormHidesTheOptionsAndSwitchesThemOff) {
  // Left on by an earlier advanced import.
  app.WriteSettingInt("CameraImport", "UseAlbum", 1);
  app.WriteSettingInt("CameraImport", "ImportConvert", 1);
  app.WriteSettingInt("CameraImport", "CreateSubdirsByDate", 0);
  app.WriteSettingInt("CameraImport", "CreateSubdirsByName", 1);
  app.WriteSettingInt("CameraImport", "IgnoreEXIFDate", 1);
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, dir.path().string(), &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    EXPECT_EQ(page.GetDialogMode(), CCameraImportDlg::kSimpleMode) << "the first window is simple";
    for (int id : kImportPageAdvancedOnly) EXPECT_FALSE(Shown(page.GetDlgItem(id))) << id;
    EXPECT_TRUE(Shown(page.GetDlgItem(CCameraImportDlg::kImportAll)));
    EXPECT_TRUE(Shown(page.GetDlgItem(CCameraImportDlg::kSubfolderByDate)));
    for (int id : {CCameraImportDlg::kUseAlbum, CCameraImportDlg::kConvert, CCameraImportDlg::kSubfolderByName})
      EXPECT_EQ(page.IsDlgButtonChecked(id), BST_UNCHECKED) << id;
    for (const char* key : {"UseAlbum", "ImportConvert", "CreateSubdirsByName", "IgnoreEXIFDate"})
      EXPECT_EQ(Setting(key), 0) << key;
    EXPECT_EQ(Setting("FiledateFromEXIF"), 1);
    EXPECT_EQ(Text(page, CCameraImportDlg::kMode), "Advanced >>");

    Click(page, CCameraImportDlg::kMode);
    EXPECT_EQ(page.GetDialogMode(), CCameraImportDlg::kAdvancedMode);
    for (int id : kImportPageAdvancedOnly) EXPECT_TRUE(Shown(page.GetDlgItem(id))) << id;
    EXPECT_EQ(Text(page, CCameraImportDlg::kMode), "<< Simple");
    EXPECT_EQ(Setting("DialogMode"), CCameraImportDlg::kAdvancedMode);
    page.CheckDlgButton(CCameraImportDlg::kConvert, BST_CHECKED);
    Click(page, CCameraImportDlg::kConvert);
    EXPECT_EQ(Setting("ImportConvert"), 1);
    window.DestroyWindow();
  }
  CImportTabsDlg again(CImportTabsDlg::kDevices, dir.path().string(), &main);
  ASSERT_TRUE(again.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *again.GetDevicePage();
  EXPECT_EQ(page.GetDialogMode(), CCameraImportDlg::kAdvancedMode) << "the form chosen last";
  EXPECT_EQ(page.IsDlgButtonChecked(CCameraImportDlg::kConvert), BST_CHECKED);
  Click(page, CCameraImportDlg::kMode);
  EXPECT_EQ(page.IsDlgButtonChecked(CCameraImportDlg::kConvert), BST_UNCHECKED);
  EXPECT_EQ(Setting("ImportConvert"), 0);
  again.DestroyWindow();
}

TEST_F(CameraImportPage, ThePathBoxOffersTheLastDestinations) {
  app.WriteSettingString("CameraImport", "LastPath", "C:\\photos\\new");
  const std::vector<std::string> history = {"C:\\photos\\new", "C:\\photos\\2006", "D:\\"};
  for (size_t i = 0; i < history.size(); ++i)
    app.WriteSettingString("CameraImport", ("Path_" + std::to_string(i)).c_str(), history[i].c_str());
  CImportTabsDlg window(CImportTabsDlg::kDevices, dir.path().string(), &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  std::vector<std::string> offered;
  const int count = static_cast<int>(page.SendDlgItemMessage(CCameraImportDlg::kDestination, CB_GETCOUNT));
  for (int i = 0; i < count; ++i) {
    char path[MAX_PATH] = "";
    page.SendDlgItemMessage(CCameraImportDlg::kDestination, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(path));
    offered.emplace_back(path);
  }
  // The box shows the paths as every path field does, in the Linux form;
  // the settings keep the drive form.
  std::vector<std::string> shown;
  for (const std::string& path : history) shown.push_back(platform::ShownPath(path));
  EXPECT_EQ(offered, shown);
  EXPECT_EQ(offered.front(), "/photos/new");
  EXPECT_EQ(Text(page, CCameraImportDlg::kDestination), "/photos/new");
  // What the user types is taken in the Linux form too, and kept in drive
  // form when the page closes.
  page.SetDlgItemText(CCameraImportDlg::kDestination, "/photos/2007");
  page.OnCancel();
  window.DestroyWindow();
  EXPECT_EQ(std::string(app.GetSettingString("CameraImport", "LastPath", "").GetString()), "C:\\photos\\2007");
}

TEST_F(CameraImportPage, TheSortMenuOrdersTheFilesAndTurnsTheOrderRound) {
  // A camera row's creation date counts whole seconds.
  CImportTabsDlg window(CImportTabsDlg::kDevices, MakeCard(std::chrono::milliseconds(1100)), &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  ASSERT_EQ(Listed(page).size(), 3u);
  const struct Case {
    UINT command;
    std::vector<std::string> order;
  } cases[] = {
      {CCameraImportDlg::kSortByName, {"C.wav", "img_a.JPG", "IMG_B.jpg"}},
      {CCameraImportDlg::kSortByName, {"IMG_B.jpg", "img_a.JPG", "C.wav"}},
      {CCameraImportDlg::kSortBySize, {"img_a.JPG", "C.wav", "IMG_B.jpg"}},
      {CCameraImportDlg::kSortByDate, {"IMG_B.jpg", "C.wav", "img_a.JPG"}},
      {CCameraImportDlg::kSortByDate, {"img_a.JPG", "C.wav", "IMG_B.jpg"}},
      {CCameraImportDlg::kSortByType, {"img_a.JPG", "IMG_B.jpg", "C.wav"}},
      // Written in this order, the card's files were made in it too.
      {CCameraImportDlg::kSortByCreation, {"IMG_B.jpg", "img_a.JPG", "C.wav"}},
      {CCameraImportDlg::kSortByCreation, {"C.wav", "img_a.JPG", "IMG_B.jpg"}},
  };
  for (const Case& c : cases) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    EXPECT_EQ(Listed(page), c.order) << c.command;
    // What an import takes is the file shown in the same place.
    List(page).SelectEveryFile(true);
    EXPECT_EQ(Chosen(page), c.order) << c.command;
  }
  window.DestroyWindow();
}

TEST_F(CameraImportPage, ClearDeletesTheSelectedFilesOnlyWhenTheUserAgrees) {
  const std::string card = MakeCard();
  CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortByName, 0), 0);
  const struct Case {
    const char* what;
    int answer;
    std::vector<std::string> left;
  } cases[] = {
      {"No keeps them", IDNO, {"C.wav", "img_a.JPG", "IMG_B.jpg"}},
      {"Yes deletes them", IDYES, {"img_a.JPG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseRows(page, {0, 2});
    std::vector<std::string> texts;
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(c.answer, &texts)});
    Click(page, CCameraImportDlg::kClear);
    EXPECT_EQ(answers.answered, 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Do you really want to delete the selected files?");
    EXPECT_EQ(Listed(page), c.left);
    for (const char* name : {"C.wav", "img_a.JPG", "IMG_B.jpg"}) {
      const bool listed = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
      EXPECT_EQ(std::filesystem::exists(dir.path() / "card/DCIM/100TEST" / name), listed) << name;
    }
  }
  window.DestroyWindow();
}

TEST_F(CameraImportPage, ACardThatCannotBeReadIsReportedAndLetGo) {
  const std::string card = MakeCard();
  CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  ASSERT_EQ(FileCount(page), 3u);
  std::filesystem::remove_all(dir.path() / "card");
  std::vector<std::string> texts;
  lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
  page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_SETCURSEL, 0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kDevices, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kDevices)->GetSafeHwnd()));
  EXPECT_EQ(texts, (std::vector<std::string>{"The chosen storage media is not available."}));
  EXPECT_EQ(FileCount(page), 0u);
  EXPECT_EQ(List(page).GetDevice(), nullptr);
  const LRESULT count = page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCOUNT);
  EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCURSEL), count - 1) << "no device";
  // Nothing is left to import or to ask about.
  texts.clear();
  Click(page, CCameraImportDlg::kImportAll);
  EXPECT_TRUE(texts.empty());
  window.DestroyWindow();
}

// The red pixels of the row of file `place` as the list paints it into a
// cell of `width` by `height`.
int ImportPageRedPixels(CCameraImportDlg& page, size_t place, int width, int height) {
  CCameraListBox& list = *page.GetCameraList();
  CRV_RVTLCViewItem* row = list.GetFileRows().at(place);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  list.PaintElement(CDC::FromHandle(dc), all, 0, row);
  int red = 0;
  const auto* pixels = static_cast<const BYTE*>(bits);
  for (int i = 0; i < width * height; ++i)
    red += pixels[i * 4 + 2] > 200 && pixels[i * 4 + 1] < 60 && pixels[i * 4] < 60;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return red;
}

// The list's background work gives the row of file `place` its picture.
bool ImportPagePictureMade(CCameraImportDlg& page, size_t place) {
  CCameraListBox& list = *page.GetCameraList();
  auto* row = dynamic_cast<CYVFileItem*>(list.GetFileRows().at(place));
  return lumira::test::ModalAnswers::PumpUntil([&] {
    list.KickAsyncWork();
    // The workers' results run on this thread, as the main window runs them.
    DrainSynchronizers(0, 0, false);
    return row->GetThumbnail() != nullptr;
  });
}

TEST_F(CameraImportPage, TheViewMenuShowsEachPhotosPictureOrTextOnly) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  ASSERT_TRUE(OpenRedCardShown());
  CCameraImportDlg& page = *shown->GetDevicePage();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortByName, 0), 0);
  ASSERT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "img_a.JPG", "IMG_B.jpg"}));
  EXPECT_EQ(page.GetViewMode(), CCameraImportDlg::kThumbnailsView) << "the list opens on thumbnails";
  ASSERT_TRUE(ImportPagePictureMade(page, 2)) << "the photo's picture comes from the list's background work";
  const SIZE tile = List(page).GetTileSize();
  const struct Case {
    UINT command;
    int mode;
    bool picture;
  } cases[] = {
      {CCameraImportDlg::kViewList, CCameraImportDlg::kListView, false},
      {CCameraImportDlg::kViewThumbnails, CCameraImportDlg::kThumbnailsView, true},
      {CCameraImportDlg::kViewDetails, CCameraImportDlg::kDetailsView, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    EXPECT_EQ(page.GetViewMode(), c.mode);
    if (!c.picture) {
      // A text row: one line, the photo no bigger than an icon.
      EXPECT_LE(ImportPageRedPixels(page, 2, 300, 18), 16 * 16);
      continue;
    }
    // The photo fitted into its tile: 4:3 of the tile's picture square.
    const int edge = std::min(tile.cx, tile.cy) / 2;
    EXPECT_GT(ImportPageRedPixels(page, 2, tile.cx + 20, tile.cy + 40), edge * edge * 3 / 4 * 3 / 4)
        << "the photo is drawn";
    EXPECT_EQ(ImportPageRedPixels(page, 0, tile.cx + 20, tile.cy + 40), 0) << "a sound has no picture";
    EXPECT_EQ(ImportPageRedPixels(page, 1, tile.cx + 20, tile.cy + 40), 0)
        << "a file that is no photo inside has none";
  }
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewDetailsWithThumbnails, 0), 0);
  EXPECT_EQ(page.GetViewMode(), CCameraImportDlg::kDetailsWithThumbnailsView);
  shown->DestroyWindow();
}

// The page's file list is the camera list, whose rows are camera rows; a
// card photo's row gets its picture through the list's background work,
// and the status line counts the rows.
TEST_F(CameraImportPage, TheFileListIsTheCameraListWithThePicturesOfItsBackgroundWork) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  ASSERT_TRUE(OpenRedCardShown());
  CCameraImportDlg& page = *shown->GetDevicePage();
  auto* list = dynamic_cast<CCameraListBox*>(page.GetDlgItem(CCameraImportDlg::kFileList));
  ASSERT_NE(list, nullptr) << "child 2955 is the camera list";
  EXPECT_EQ(list, page.GetCameraList());
  EXPECT_EQ(list->GetDeviceKind(), CameraKindStorage);
  EXPECT_EQ(list->GetLayoutSection(), "WAVELIST");
  ASSERT_EQ(list->GetFileRows().size(), 3u);
  for (CRV_RVTLCViewItem* row : list->GetFileRows()) {
    auto* camera = dynamic_cast<CYVCameraItem*>(row);
    ASSERT_NE(camera, nullptr) << NameOf(row);
    EXPECT_EQ(camera->GetMode(), CYVCameraItem::kDriveFile);
  }
  EXPECT_EQ(Text(page, CCameraImportDlg::kStatus), "3 media file(s)");
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortByName, 0), 0);
  ASSERT_EQ(NameOf(list->GetFileRows()[2]), "IMG_B.jpg");
  EXPECT_EQ(dynamic_cast<CYVFileItem*>(list->GetFileRows()[2])->GetThumbnail(), nullptr) << "none before the work";
  ASSERT_TRUE(ImportPagePictureMade(page, 2));
  const SIZE tile = list->GetTileSize();
  EXPECT_GT(ImportPageRedPixels(page, 2, tile.cx + 20, tile.cy + 40), 0) << "the list paints the photo's picture";
  shown->DestroyWindow();
}

TEST_F(CameraImportPage, ControlASelectsEveryFileAndTheKeysReachTheListAndOptions) {
  CImportTabsDlg window(CImportTabsDlg::kDevices, MakeCard(), &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortByName, 0), 0);
  HWND list = List(page).GetControlWindow()->GetSafeHwnd();
  ::SetFocus(list);
  const auto key = [&](UINT message, UINT virtualKey, LPARAM flags = 0) {
    MSG typed{list, message, virtualKey, flags, 0, {}};
    return page.PreTranslateMessage(&typed);
  };
  const auto selected = [&] { return Chosen(page).size(); };
  // The key messages as typed: scan codes, and the release flags.
  constexpr LPARAM kA = (0x1E << 16) | 1, kControl = (0x1D << 16) | 1, kReleased = LPARAM(3) << 30;
  key(WM_KEYUP, 'A', kA | kReleased);
  EXPECT_EQ(selected(), 0u) << "A alone selects nothing";
  key(WM_KEYDOWN, VK_CONTROL, kControl);
  EXPECT_TRUE(key(WM_KEYDOWN, 'A', kA));
  EXPECT_TRUE(key(WM_KEYUP, 'A', kA | kReleased));
  key(WM_KEYUP, VK_CONTROL, kControl | kReleased);
  EXPECT_EQ(selected(), 3u);

  // End ("0xcf": its scan code, extended) moves to the last file alone,
  // in the list view one line a key.
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewList, 0), 0);
  List(page).SelectAll(false);
  const struct Case {
    UINT virtualKey;
    LPARAM flags;
    int file;
  } cases[] = {
      {VK_END, (0x4F << 16) | (1 << 24) | 1, 2},
      {VK_UP, (0x48 << 16) | (1 << 24) | 1, 1},
      {VK_HOME, (0x47 << 16) | (1 << 24) | 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(key(WM_KEYDOWN, c.virtualKey, c.flags));
    EXPECT_EQ(selected(), 1u) << c.virtualKey;
    EXPECT_TRUE(RowChosen(page, static_cast<size_t>(c.file))) << c.virtualKey;
  }

  // Backspace switches the move option; the album option it cannot reach
  // while the simple form hides it.
  ASSERT_EQ(page.GetDialogMode(), CCameraImportDlg::kSimpleMode);
  const auto pump = [] {
    MSG waiting;
    while (::PeekMessage(&waiting, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&waiting);
  };
  const UINT before = page.IsDlgButtonChecked(CCameraImportDlg::kMove);
  EXPECT_TRUE(key(WM_KEYDOWN, VK_BACK, (0x0E << 16) | 1));
  pump();
  EXPECT_NE(page.IsDlgButtonChecked(CCameraImportDlg::kMove), before);
  page.SendMessage(WM_COMMAND, CCameraImportDlg::kUseAlbum, 0);
  EXPECT_EQ(page.IsDlgButtonChecked(CCameraImportDlg::kUseAlbum), BST_UNCHECKED);
  window.DestroyWindow();
}

}  // namespace

// "Group" puts the files under headers in the picture views; the chosen
// files are the ones the user chose whatever headers stand between them,
// the text views show no headers, and the next window starts as left.
TEST_F(CameraImportPage, GroupingPutsHeadersBetweenTheFilesAndChoosesTheRightOnes) {
  const std::string card = MakeCard();
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    ASSERT_FALSE(page.IsGrouped());
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortByName, 0), 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortGroup, 0), 0);
    EXPECT_TRUE(page.IsGrouped());
    EXPECT_EQ(Setting("SortGrouped"), -1) << "the list's own section keeps it";
    EXPECT_EQ(app.GetSettingInt("CAMERALIST", "SortGrouped", -1), 1);
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"C", "C.wav", "I", "img_a.JPG", "IMG_B.jpg"}));
    // The user picks the row of img_a.JPG (the second file, under "I")
    // and deletes it.
    ChooseRows(page, {1});
    EXPECT_EQ(Chosen(page), (std::vector<std::string>{"img_a.JPG"}));
    {
      std::vector<std::string> asked;
      lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDYES, &asked)});
      Click(page, CCameraImportDlg::kClear);
      EXPECT_EQ(answers.answered, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "card/DCIM/100TEST/img_a.JPG"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "card/DCIM/100TEST/IMG_B.jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "card/DCIM/100TEST/C.wav"));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"C", "C.wav", "I", "IMG_B.jpg"}));
    // A file chosen in the grouped list stays chosen in the list view,
    // which has no headers.
    ChooseRows(page, {1});
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewList, 0), 0);
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "IMG_B.jpg"}));
    EXPECT_TRUE(RowChosen(page, 1));
    EXPECT_FALSE(RowChosen(page, 0));
    EXPECT_EQ(Chosen(page), (std::vector<std::string>{"IMG_B.jpg"}));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewThumbnails, 0), 0);
    EXPECT_EQ(Listed(page).size(), 4u);
    // Control+A chooses the files, never the headers.
    List(page).SelectAll(false);
    HWND list = List(page).GetControlWindow()->GetSafeHwnd();
    const auto key = [&](UINT message, UINT virtualKey, LPARAM flags) {
      MSG typed{list, message, virtualKey, flags, 0, {}};
      return page.PreTranslateMessage(&typed);
    };
    constexpr LPARAM kA = (0x1E << 16) | 1, kControl = (0x1D << 16) | 1, kReleased = LPARAM(3) << 30;
    key(WM_KEYDOWN, VK_CONTROL, kControl);
    key(WM_KEYDOWN, 'A', kA);
    key(WM_KEYUP, 'A', kA | kReleased);
    key(WM_KEYUP, VK_CONTROL, kControl | kReleased);
    EXPECT_EQ(Chosen(page), (std::vector<std::string>{"C.wav", "IMG_B.jpg"}));
    CCameraListBox& files = List(page);
    for (CRV_RVTLCViewItem* top = files.GetFirstChildItem(nullptr); top; top = files.GetNextSiblingItem(top))
      EXPECT_FALSE(files.GetView()->IsItemSelected(top)) << "a header";
    window.DestroyWindow();
  }
  CImportTabsDlg again(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(again.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *again.GetDevicePage();
  EXPECT_TRUE(page.IsGrouped());
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortGroup, 0), 0);
  EXPECT_FALSE(page.IsGrouped());
  EXPECT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "IMG_B.jpg"}));
  again.DestroyWindow();
}

TEST_F(CameraImportPage, AListingTheUserStopsKeepsTheFilesFoundSoFar) {
  for (int i = 0; i < 25; ++i) dir.write("big/DCIM/100TEST/IMG_" + std::to_string(1000 + i) + ".jpg", "x");
  const std::string card = platform::ToDrivePath(dir.file("big"));
  // Cancel is pressed at the box's first step, after ten files.
  burn_test::MainWindowBox box(1, true);
  CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  EXPECT_EQ(FileCount(page), 10u);
  EXPECT_EQ(box.shownTemplates, (std::vector<UINT>{3094}));
  EXPECT_EQ(box.shownTexts, (std::vector<std::string>{"Picture information are read"}));
  EXPECT_TRUE(box.GetBox().cancelOffered);
  EXPECT_EQ(box.closed, 1);
  EXPECT_TRUE(window.IsWindowEnabled()) << "the window takes input again";
  // Listed again without Cancel, the whole card comes.
  page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_SETCURSEL, 0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kDevices, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kDevices)->GetSafeHwnd()));
  EXPECT_EQ(FileCount(page), 25u);
  EXPECT_EQ(box.closed, 2);
  window.DestroyWindow();
}

namespace {

// A phone whose photo comes out but which keeps every original.
class KeepingPhone : public IPortableDevice {
 public:
  bool ListFiles(std::vector<CardFile>& files, int, size_t, bool& truncated,
                 const std::function<bool(const std::string&)>&) override {
    truncated = false;
    CardFile file;
    file.path = "DCIM\\IMG_0001.jpg";
    file.name = "IMG_0001.jpg";
    file.size = 4;
    files.push_back(file);
    return true;
  }
  PortableCopy CopyToLocal(const std::string&, const std::string& target) override {
    std::string linux;
    if (!platform::ToLinuxPath(target, linux)) return PortableCopy::Failed;
    std::ofstream(linux, std::ios::binary) << "jpeg";
    return PortableCopy::Copied;
  }
  bool Delete(const std::string&) override { return false; }
};

class KeepingPhoneSources : public IPortableSources {
 public:
  void Refresh() override {}
  int GetCount() override { return 1; }
  bool GetDeviceName(int, std::string& name) override {
    name = "Keeping phone";
    return true;
  }
  char DriveLetterOfName(const std::string&) override { return 0; }
  std::unique_ptr<IPortableDevice> Open(int) override { return std::make_unique<KeepingPhone>(); }
};

std::unique_ptr<IPortableSources> MakeKeepingPhoneSources() { return std::make_unique<KeepingPhoneSources>(); }

// Only boxes are answered; the windows under them are waited out.
bool ImportPageNotABox(HWND window) { return ::GetDlgItem(window, IDC_INFORMATION) == nullptr; }

}  // namespace

TEST_F(CameraImportPage, AMoveThatLeavesTheOriginalsOnTheDeviceSaysSo) {
  SetPortableSourcesMaker(&MakeKeepingPhoneSources);
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, "", &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    const int count = static_cast<int>(page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCOUNT));
    int phone = -1;
    for (int i = 0; i < count && phone < 0; ++i) {
      char text[MAX_PATH] = "";
      page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      if (std::string(text) == "Keeping phone") phone = i;
    }
    ASSERT_GE(phone, 0);
    page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_SETCURSEL, phone);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kDevices, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kDevices)->GetSafeHwnd()));
    ASSERT_EQ(FileCount(page), 1u);
    page.SetDlgItemText(CCameraImportDlg::kDestination, platform::ToDrivePath(dir.file("photos")).c_str());
    page.CheckDlgButton(CCameraImportDlg::kMove, BST_CHECKED);
    std::vector<std::string> texts;
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDYES, &texts),
                                        lumira::test::ModalAnswers::Box(IDOK, &texts),
                                        lumira::test::ModalAnswers::Box(IDNO, &texts)},
                                       &ImportPageNotABox);
    // The import holds the program's background work, and counts what it
    // brought in.
    CBkgActivityController& background = *CBkgActivityController::GetInstance();
    const LONG restingBefore = background.GetSuspendCount();
    LONG restingMost = restingBefore;
    const UINT countedBefore = NamedUsageCounter(12, "ImportedFiles").GetCount();
    Click(page, CCameraImportDlg::kImportAll);
    ASSERT_TRUE(lumira::test::ModalAnswers::PumpUntil([&] {
      restingMost = std::max(restingMost, background.GetSuspendCount());
      return !page.Busy();
    }));
    EXPECT_GT(restingMost, restingBefore);
    EXPECT_EQ(background.GetSuspendCount(), restingBefore);
    EXPECT_EQ(NamedUsageCounter(12, "ImportedFiles").GetCount(), countedBefore + 1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind("Moving means", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "1 imported file(s) could not be deleted from the device; the originals stay there.");
    EXPECT_EQ(texts[2].rfind("1 media file(s) copied successfully", 0), 0u) << texts[2];
    window.DestroyWindow();
  }
  SetPortableSourcesMaker(nullptr);
}


static RECT ImportPagePlace(CWnd& page, int id) {
  RECT place{};
  if (CWnd* control = page.GetDlgItem(id)) {
    control->GetWindowRect(&place);
    page.ScreenToClient(&place);
  }
  return place;
}

// The titles of the columns the list's header shows, the tree column's
// (which has none) left out.
static std::vector<std::string> ImportPageColumnTitles(CCameraListBox& list) {
  std::vector<std::string> shown;
  CRV_RVTLCView* view = list.GetView();
  for (int i = 1; i < view->GetColumnCount(); ++i) {
    char text[64] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    view->GetColumn(i, &item);
    shown.emplace_back(text);
  }
  return shown;
}

// Shows or hides the column of kind `column` as the header's menu does:
// the menu opens (Escape, waiting for it, closes it) and its entry's
// command reaches the list as a choice would.
static void ImportPageToggleColumn(CCameraListBox& list, int column) {
  std::unique_ptr<CRV_Menu> menu(list.GetHeaderMenu());
  ASSERT_NE(menu, nullptr);
  int place = -1;
  for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()) && place < 0; ++i)
    if (static_cast<int>(menu->GetMenuItemID(i)) == column) place = i;
  ASSERT_GE(place, 0) << column;
  CWnd* control = list.GetControlWindow();
  control->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  RECT area{};
  control->GetWindowRect(&area);
  list.ShowHeaderMenu(POINT{area.left + 10, area.top + 5});
  list.SendMessage(WM_COMMAND, CRV_RVTLCBaseListbox::kFirstMenuCommand + static_cast<UINT>(place), 0);
}

static bool ImportPageHeaderShown(CCameraListBox& list) {
  CHeaderCtrl* header = list.GetView()->GetControl()->GetHeader();
  return header && header->GetSafeHwnd() && (header->GetStyle() & WS_VISIBLE);
}

TEST_F(CameraImportPage, TheDetailsViewsShowTheCardsColumnsInAHeaderKeptForCards) {
  const std::string card = MakeCard();
  std::vector<std::string> kept;
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    CCameraListBox& list = List(page);
    EXPECT_EQ(list.GetLayoutSection(), "WAVELIST") << "a card's layout";
    EXPECT_FALSE(ImportPageHeaderShown(list)) << "the thumbnails have no header";
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewDetails, 0), 0);
    EXPECT_TRUE(ImportPageHeaderShown(list));
    CString size, created, type, dimensions, modified;
    GetColumnName(size, 10);
    GetColumnName(created, 5);
    GetColumnName(type, 12);
    GetColumnName(dimensions, 21);
    GetColumnName(modified, 11);
    EXPECT_EQ(ImportPageColumnTitles(list),
              (std::vector<std::string>{"Name", size.GetString(), created.GetString(), type.GetString()}));
    ImportPageToggleColumn(list, 21);
    ImportPageToggleColumn(list, 10);
    EXPECT_EQ(ImportPageColumnTitles(list),
              (std::vector<std::string>{"Name", created.GetString(), type.GetString(), dimensions.GetString()}));
    ImportPageToggleColumn(list, 11);
    EXPECT_EQ(ImportPageColumnTitles(list), (std::vector<std::string>{"Name", created.GetString(), type.GetString(),
                                                                       dimensions.GetString(), modified.GetString()}));
    ImportPageToggleColumn(list, 11);
    kept = ImportPageColumnTitles(list);
    // A click on a column's title sorts by it, as the sort menu does.
    CHeaderCtrl* header = list.GetView()->GetControl()->GetHeader();
    ASSERT_NE(header, nullptr);
    NMHEADER click{};
    click.hdr.hwndFrom = header->GetSafeHwnd();
    click.hdr.idFrom = static_cast<UINT_PTR>(header->GetDlgCtrlID());
    click.hdr.code = HDN_ITEMCLICK;
    click.iItem = 1;
    list.GetControlWindow()->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "img_a.JPG", "IMG_B.jpg"}));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewThumbnails, 0), 0);
    EXPECT_FALSE(ImportPageHeaderShown(list));
    window.DestroyWindow();
  }
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  EXPECT_EQ(std::string(user.GetString("WAVELIST", "ColData", "").GetString()), "0,1,5,12,21")
      << "the card's layout is kept for the next card";
  CImportTabsDlg again(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(again.Create(CImportTabsDlg::kTemplateId, &main));
  again.GetDevicePage()->SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewDetails, 0), 0);
  EXPECT_EQ(ImportPageColumnTitles(List(*again.GetDevicePage())), kept);
  again.DestroyWindow();
}

TEST_F(CameraImportPage, TheSkinsSimpleLayoutClosesUpBelowALongerList) {
  int exitCode = -1;
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_DEFAULT_SKIN, dir.file("RVGUI")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  const bool ownTable = !g_pRVStringAndIntTable;
  if (ownTable) g_pRVStringAndIntTable = new CRVStringAndIntTable;
  const bool ownCache = !GetIniReaderCache() && CreateIniReaderCache();
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, MakeCard(), &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    page.SetDialogMode(CCameraImportDlg::kAdvancedMode);
    const RECT advancedList = ImportPagePlace(page, CCameraImportDlg::kFileList);
    const RECT advancedMove = ImportPagePlace(page, CCameraImportDlg::kMove);
    ASSERT_TRUE(page.LoadDesign((platform::ToDrivePath(dir.file("RVGUI")) + "\\").c_str(),
                                "Dialogs\\CameraImportDlg.ini", &page));
    page.SetDialogMode(CCameraImportDlg::kSimpleMode);
    const RECT list = ImportPagePlace(page, CCameraImportDlg::kFileList);
    const RECT status = ImportPagePlace(page, CCameraImportDlg::kStatus);
    const RECT label = ImportPagePlace(page, CCameraImportDlg::kDestinationLabel);
    const RECT browse = ImportPagePlace(page, CCameraImportDlg::kBrowse);
    const RECT date = ImportPagePlace(page, CCameraImportDlg::kSubfolderByDate);
    const RECT move = ImportPagePlace(page, CCameraImportDlg::kMove);
    const RECT import = ImportPagePlace(page, CCameraImportDlg::kImportAll);
    EXPECT_EQ(move.bottom, import.top - 4);
    EXPECT_EQ(date.bottom, move.top - 2);
    EXPECT_EQ(browse.bottom, date.top - 4);
    EXPECT_EQ(label.bottom, browse.top - 2);
    EXPECT_EQ(status.bottom, label.top - 4);
    EXPECT_EQ(list.bottom, status.top - 4);
    EXPECT_EQ(list.top, advancedList.top);
    EXPECT_GT(list.bottom, advancedList.bottom + 50) << "the list takes the room of the hidden options";
    EXPECT_EQ(move.left, advancedMove.left);
    page.SetDialogMode(CCameraImportDlg::kAdvancedMode);
    const RECT back = ImportPagePlace(page, CCameraImportDlg::kMove);
    EXPECT_EQ(back.top, advancedMove.top) << "the advanced page's own places again";
    EXPECT_EQ(ImportPagePlace(page, CCameraImportDlg::kFileList).bottom,
              ImportPagePlace(page, CCameraImportDlg::kStatus).top - 4);
    window.DestroyWindow();
  }
  if (ownCache) DestroyIniReaderCache();
  if (ownTable) {
    delete g_pRVStringAndIntTable;
    g_pRVStringAndIntTable = nullptr;
  }
}

// Two card folders with a photo of one name: "Import all" brings in both,
// the later under a free name; a photo the destination held already is
// skipped on the user's answer and named in the report, and the closing
// count holds only what was copied.
TEST_F(CameraImportPage, PhotosOfOneNameInTwoFoldersAreBothImportedAndSkipsAreNamed) {
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "card/DCIM/100PHOTO");
  fs::create_directories(dir.path() / "card/DCIM/101PHOTO");
  fs::create_directories(dir.path() / "photos");
  dir.write("card/DCIM/100PHOTO/IMG_0001.JPG", "first photo");
  dir.write("card/DCIM/101PHOTO/IMG_0001.JPG", "second photo");
  dir.write("card/DCIM/101PHOTO/IMG_0002.JPG", "third photo");
  dir.write("photos/IMG_0002.JPG", "the user's older photo");
  const std::string card = platform::ToDrivePath(dir.file("card"));
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    ASSERT_EQ(FileCount(page), 3u);
    page.SetDlgItemText(CCameraImportDlg::kDestination, platform::ToDrivePath(dir.file("photos")).c_str());
    page.CheckDlgButton(CCameraImportDlg::kSubfolderByDate, BST_UNCHECKED);
    page.CheckDlgButton(CCameraImportDlg::kSubfolderByName, BST_UNCHECKED);
    // A copy, whatever an earlier import left the move option at.
    page.CheckDlgButton(CCameraImportDlg::kMove, BST_UNCHECKED);
    std::vector<std::string> texts;
    bool askedAboutConflict = false;
    lumira::test::ModalAnswers answers(
        {[&](HWND conflict) {
           askedAboutConflict = ::GetDlgItem(conflict, CNameConflictDlg::kSkip) != nullptr;
           ::SendMessage(conflict, WM_COMMAND, MAKEWPARAM(CNameConflictDlg::kSkip, BN_CLICKED), 0);
         },
         lumira::test::ModalAnswers::Box(IDOK, &texts), lumira::test::ModalAnswers::Box(IDNO, &texts)},
        [](HWND window) {
          return ::GetDlgItem(window, IDC_INFORMATION) == nullptr &&
                 ::GetDlgItem(window, CNameConflictDlg::kSkip) == nullptr;
        });
    Click(page, CCameraImportDlg::kImportAll);
    ASSERT_TRUE(lumira::test::ModalAnswers::PumpUntil([&] { return !page.Busy() && answers.answered == 3; }));
    EXPECT_TRUE(askedAboutConflict);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("1 file(s) were not imported", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("IMG_0002.JPG"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].rfind("2 media file(s) copied successfully", 0), 0u) << texts[1];
    window.DestroyWindow();
  }
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(dir.path() / "photos")) {
    std::ifstream in(entry.path(), std::ios::binary);
    copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"first photo", "second photo", "the user's older photo"}));
}
