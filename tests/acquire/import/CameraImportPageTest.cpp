// The import window's device page in its two forms: the simple one hides
// the options most imports leave alone and switches them off, "Advanced >>"
// shows them, and the next window opens in the form chosen last. The path
// box offers the destinations of the last imports, the latest first. The
// card's files are sorted by the sort menu's commands, and "Clear" deletes
// the selected ones from the card only when the user agrees. The view
// menu's modes show each photo's picture beside its name, or text only;
// Control+A and the key map's keys reach the file list. A long listing
// shows the main window's box, whose Cancel keeps the files found so far;
// a move that leaves originals on the device says so. The details views
// show a header of the source kind's columns, kept per kind; the skin's
// layouts close up the simple page below a longer list.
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
#include "acquire/import/CImportTabsDlg.h"
#include "app/core/CKestruneApp.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/gdi/Gdi.h"
#include "platform/display/Display.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "platform/files/PathConversion.h"
#include "platform/user/CommonControls.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/SkinServices.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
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

class CameraImportPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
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
  static std::vector<std::string> Listed(CWnd& page) {
    std::vector<std::string> names;
    const int count = static_cast<int>(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
      char text[MAX_PATH] = "";
      page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      const std::string line = text;
      names.push_back(line.substr(0, line.find("    ")));
    }
    return names;
  }
  // A card of three files of different names, kinds, sizes and times.
  std::string MakeCard() {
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
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return platform::ToDrivePath(dir.file("card"));
  }

  CKestruneApp app;
  lumira::test::TempDir dir;
  ImportPageMainWindow main;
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
  EXPECT_EQ(offered, history);
  EXPECT_EQ(Text(page, CCameraImportDlg::kDestination), "C:\\photos\\new");
  window.DestroyWindow();
}

TEST_F(CameraImportPage, TheSortMenuOrdersTheFilesAndTurnsTheOrderRound) {
  CImportTabsDlg window(CImportTabsDlg::kDevices, MakeCard(), &main);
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
    std::vector<std::string> kept;
    for (const CardFile& file : page.GetFiles()) kept.push_back(file.name);
    EXPECT_EQ(kept, c.order) << c.command;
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
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, TRUE, 0);
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, TRUE, 2);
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
  ASSERT_EQ(page.GetFiles().size(), 3u);
  std::filesystem::remove_all(dir.path() / "card");
  std::vector<std::string> texts;
  lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
  page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_SETCURSEL, 0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kDevices, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kDevices)->GetSafeHwnd()));
  EXPECT_EQ(texts, (std::vector<std::string>{"The chosen storage media is not available."}));
  EXPECT_TRUE(page.GetFiles().empty());
  const LRESULT count = page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCOUNT);
  EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_GETCURSEL), count - 1) << "no device";
  // Nothing is left to import or to ask about.
  texts.clear();
  Click(page, CCameraImportDlg::kImportAll);
  EXPECT_TRUE(texts.empty());
  window.DestroyWindow();
}

// The red pixels of file `index`'s row as the page draws it.
int ImportPageRedPixels(CCameraImportDlg& page, int index, int* rowHeight) {
  const int height = static_cast<int>(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETITEMHEIGHT, 0));
  *rowHeight = height;
  constexpr int kWidth = 300;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, kWidth, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DRAWITEMSTRUCT draw{ODT_LISTBOX, CCameraImportDlg::kFileList, static_cast<UINT>(index), ODA_DRAWENTIRE, 0,
                      page.GetDlgItem(CCameraImportDlg::kFileList)->GetSafeHwnd(), dc, all, 0};
  page.SendMessage(WM_DRAWITEM, CCameraImportDlg::kFileList, reinterpret_cast<LPARAM>(&draw));
  int red = 0;
  const auto* pixels = static_cast<const BYTE*>(bits);
  for (int i = 0; i < kWidth * height; ++i)
    red += pixels[i * 4 + 2] > 200 && pixels[i * 4 + 1] < 60 && pixels[i * 4] < 60;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return red;
}

TEST_F(CameraImportPage, TheViewMenuShowsEachPhotosPictureOrTextOnly) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  RegisterThumbnailImagingService();
  const std::string card = MakeCard();
  lumira::test::RunProgram({"convert", "-size", "320x240", "xc:red", dir.file("card/DCIM/100TEST/IMG_B.jpg")});
  CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kSortByName, 0), 0);
  ASSERT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "img_a.JPG", "IMG_B.jpg"}));
  EXPECT_EQ(page.GetViewMode(), CCameraImportDlg::kThumbnailsView) << "the list opens on thumbnails";
  int textRow = 0;
  const struct Case {
    UINT command;
    int mode;
    bool picture;
  } cases[] = {
      {CCameraImportDlg::kViewList, CCameraImportDlg::kListView, false},
      {CCameraImportDlg::kViewThumbnails, CCameraImportDlg::kThumbnailsView, true},
      {CCameraImportDlg::kViewDetails, CCameraImportDlg::kDetailsView, false},
      {CCameraImportDlg::kViewDetailsWithThumbnails, CCameraImportDlg::kDetailsWithThumbnailsView, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    EXPECT_EQ(page.GetViewMode(), c.mode);
    int height = 0;
    const int red = ImportPageRedPixels(page, 2, &height);
    if (!c.picture) {
      EXPECT_EQ(red, 0);
      if (!textRow) textRow = height;
      EXPECT_EQ(height, textRow) << "text rows are one line high";
      continue;
    }
    EXPECT_GT(height, 2 * textRow);
    // The photo fitted into a square beside the name: 4:3 of its height.
    const int edge = height - 4;
    EXPECT_GT(red, edge * edge * 3 / 4 * 3 / 4) << "the photo is drawn";
    EXPECT_EQ(ImportPageRedPixels(page, 0, &height), 0) << "a sound has no picture";
    EXPECT_EQ(ImportPageRedPixels(page, 1, &height), 0) << "a file that is no photo inside has none";
  }
  window.DestroyWindow();
}

TEST_F(CameraImportPage, ControlASelectsEveryFileAndTheKeysReachTheListAndOptions) {
  CImportTabsDlg window(CImportTabsDlg::kDevices, MakeCard(), &main);
  ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
  CCameraImportDlg& page = *window.GetDevicePage();
  HWND list = page.GetDlgItem(CCameraImportDlg::kFileList)->GetSafeHwnd();
  ::SetFocus(list);
  const auto key = [&](UINT message, UINT virtualKey, LPARAM flags = 0) {
    MSG typed{list, message, virtualKey, flags, 0, {}};
    return page.PreTranslateMessage(&typed);
  };
  const auto selected = [&] { return page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETSELCOUNT); };
  // The key messages as typed: scan codes, and the release flags.
  constexpr LPARAM kA = (0x1E << 16) | 1, kControl = (0x1D << 16) | 1, kReleased = LPARAM(3) << 30;
  key(WM_KEYUP, 'A', kA | kReleased);
  EXPECT_EQ(selected(), 0) << "A alone selects nothing";
  key(WM_KEYDOWN, VK_CONTROL, kControl);
  EXPECT_TRUE(key(WM_KEYDOWN, 'A', kA));
  EXPECT_TRUE(key(WM_KEYUP, 'A', kA | kReleased));
  key(WM_KEYUP, VK_CONTROL, kControl | kReleased);
  EXPECT_EQ(selected(), 3);

  // End ("0xcf": its scan code, extended) moves to the last file alone.
  page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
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
    EXPECT_EQ(selected(), 1) << c.virtualKey;
    EXPECT_GT(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETSEL, c.file), 0) << c.virtualKey;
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
    // The user picks the row of img_a.JPG (row 3) and deletes it.
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, TRUE, 3);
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
    // A file chosen in the grouped list stays chosen in the text view,
    // which has no headers.
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, TRUE, 3);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewDetails, 0), 0);
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "IMG_B.jpg"}));
    EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETSEL, 1), 1);
    EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETSEL, 0), 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewThumbnails, 0), 0);
    EXPECT_EQ(Listed(page).size(), 4u);
    // Control+A chooses the files, never the headers.
    page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    HWND list = page.GetDlgItem(CCameraImportDlg::kFileList)->GetSafeHwnd();
    const auto key = [&](UINT message, UINT virtualKey, LPARAM flags) {
      MSG typed{list, message, virtualKey, flags, 0, {}};
      return page.PreTranslateMessage(&typed);
    };
    constexpr LPARAM kA = (0x1E << 16) | 1, kControl = (0x1D << 16) | 1, kReleased = LPARAM(3) << 30;
    key(WM_KEYDOWN, VK_CONTROL, kControl);
    key(WM_KEYDOWN, 'A', kA);
    key(WM_KEYUP, 'A', kA | kReleased);
    key(WM_KEYUP, VK_CONTROL, kControl | kReleased);
    EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETSELCOUNT), 2);
    EXPECT_EQ(page.SendDlgItemMessage(CCameraImportDlg::kFileList, LB_GETSEL, 0), 0) << "a header";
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
  EXPECT_EQ(page.GetFiles().size(), 10u);
  EXPECT_EQ(box.shownTemplates, (std::vector<UINT>{3094}));
  EXPECT_EQ(box.shownTexts, (std::vector<std::string>{"Picture information are read"}));
  EXPECT_TRUE(box.GetBox().cancelOffered);
  EXPECT_EQ(box.closed, 1);
  EXPECT_TRUE(window.IsWindowEnabled()) << "the window takes input again";
  // Listed again without Cancel, the whole card comes.
  page.SendDlgItemMessage(CCameraImportDlg::kDevices, CB_SETCURSEL, 0);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kDevices, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(CCameraImportDlg::kDevices)->GetSafeHwnd()));
  EXPECT_EQ(page.GetFiles().size(), 25u);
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
    ASSERT_EQ(page.GetFiles().size(), 1u);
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

TEST_F(CameraImportPage, TheDetailsViewsShowTheCardsColumnsInAHeaderKeptForCards) {
  const std::string card = MakeCard();
  {
    CImportTabsDlg window(CImportTabsDlg::kDevices, card, &main);
    ASSERT_TRUE(window.Create(CImportTabsDlg::kTemplateId, &main));
    CCameraImportDlg& page = *window.GetDevicePage();
    CWnd* header = page.GetDlgItem(CCameraImportDlg::kFileListHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(page.GetColumns().Section(), "WAVELIST") << "a card's layout";
    EXPECT_FALSE(Shown(header)) << "the thumbnails have no header";
    const RECT thumbnails = ImportPagePlace(page, CCameraImportDlg::kFileList);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewDetails, 0), 0);
    ASSERT_TRUE(Shown(header));
    const RECT top = ImportPagePlace(page, CCameraImportDlg::kFileListHeader);
    const RECT list = ImportPagePlace(page, CCameraImportDlg::kFileList);
    EXPECT_EQ(top.top, thumbnails.top);
    EXPECT_EQ(list.top, top.bottom) << "the list below its header";
    EXPECT_EQ(list.bottom, thumbnails.bottom);
    const auto titles = [&] {
      std::vector<std::string> shown;
      const int count = static_cast<int>(header->SendMessage(HDM_GETITEMCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char text[64] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        header->SendMessage(HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        shown.emplace_back(text);
      }
      return shown;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"Name", "File size", "Creation date", "Type"}));
    page.ToggleColumn(CardColumns::kDimensions);
    page.ToggleColumn(CardColumns::kSize);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Name", "Creation date", "Type", "Dimensions"}));
    // The header's menu offers a card's columns: the third, "Modification
    // date", chosen by the keys waiting for the menu.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) page.PostMessage(WM_KEYDOWN, key, 0);
    RECT headerPlace{};
    header->GetWindowRect(&headerPlace);
    page.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(header->GetSafeHwnd()),
                     MAKELPARAM(headerPlace.left + 10, headerPlace.top + 5));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Name", "Creation date", "Type", "Dimensions", "Modification date"}));
    page.ToggleColumn(CardColumns::kModified);
    // A click on a column's title sorts by it, as the sort menu does.
    NMHEADER click{};
    click.hdr.hwndFrom = header->GetSafeHwnd();
    click.hdr.idFrom = CCameraImportDlg::kFileListHeader;
    click.hdr.code = HDN_ITEMCLICK;
    click.iItem = 0;
    page.SendMessage(WM_NOTIFY, CCameraImportDlg::kFileListHeader, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"C.wav", "img_a.JPG", "IMG_B.jpg"}));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CCameraImportDlg::kViewThumbnails, 0), 0);
    EXPECT_FALSE(Shown(header));
    EXPECT_EQ(ImportPagePlace(page, CCameraImportDlg::kFileList).top, thumbnails.top);
    window.DestroyWindow();
  }
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  EXPECT_EQ(std::string(user.GetString("WAVELIST", "ColData", "").GetString()), "1,5,12,21")
      << "the card's layout is kept for the next card";
  CImportTabsDlg again(CImportTabsDlg::kDevices, card, &main);
  ASSERT_TRUE(again.Create(CImportTabsDlg::kTemplateId, &main));
  EXPECT_EQ(again.GetDevicePage()->GetColumns().DataText(), "1,5,12,21");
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
    ASSERT_EQ(page.GetFiles().size(), 3u);
    page.SetDlgItemText(CCameraImportDlg::kDestination, platform::ToDrivePath(dir.file("photos")).c_str());
    page.CheckDlgButton(CCameraImportDlg::kSubfolderByDate, BST_UNCHECKED);
    page.CheckDlgButton(CCameraImportDlg::kSubfolderByName, BST_UNCHECKED);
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
