// Panoramas from photos: the row sink that receives the library's result,
// the name the order dialog suggests, and a whole panorama made through
// the panorama library from three overlapping photos, with and without the
// main window's progress box and its Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/panorama/CPanoramaManager.h"
#include "export/panorama/CPanoramaSaver.h"
#include "export/panorama/CPanoramaSortDlg.h"
#include "export/panorama/RegisterPanoramaCreation.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "files/ops/IMainWindowProgress.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "mainwnd/window/IPanoramaCreator.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/Controls.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/dialogs/IDialogApplication.h"
#include "tests/support/TempDir.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

namespace {

using lumira::test::TempDir;

std::string PanoramaDrive(const std::string& path) { return platform::ToDrivePath(path); }

TEST(CPanoramaSaver, RowsArriveBottomFirstAndTheTopRowHoldsRowZero) {
  auto* saver = new CPanoramaSaver();
  saver->AddRef();
  ASSERT_TRUE(saver->Init(3, 2));
  for (int row = 1; row >= 0; --row) {
    uint8_t* buffer = saver->GetRowBuffer(row);
    ASSERT_NE(buffer, nullptr);
    for (int x = 0; x < 3; ++x) {
      buffer[x * 4] = static_cast<uint8_t>(10 * row + x);
      buffer[x * 4 + 1] = 100;
      buffer[x * 4 + 2] = 200;
      buffer[x * 4 + 3] = 255;  // the marker is dropped
    }
  }
  TempDir dir;
  ASSERT_TRUE(saver->Save(PanoramaDrive(dir.file("p.bmp")).c_str(), false));
  const BITMAPINFOHEADER* picture = saver->GetPicture();
  const auto* bits = reinterpret_cast<const uint8_t*>(picture) + 40;
  // Bottom-up: the last stored row is the top row, row 0.
  EXPECT_EQ(bits[12 + 0], 0);  // rows of 9 bytes padded to 12
  EXPECT_EQ(bits[12 + 3], 1);
  EXPECT_EQ(bits[0], 10);
  EXPECT_EQ(bits[1], 100);
  EXPECT_EQ(bits[2], 200);
  saver->Release();
}

TEST(CPanoramaSaver, WritesTheKindTheNameAsksForAndReplacesNothingUnasked) {
  TempDir dir;
  CPanoramaSaver saver;
  ASSERT_TRUE(saver.Init(16, 8));
  for (int row = 7; row >= 0; --row) std::memset(saver.GetRowBuffer(row), 90, 16 * 4);
  const struct {
    const char* name;
    bool saved;
  } cases[] = {{"a.jpg", true}, {"b.png", true}, {"c.bmp", true}, {"d.pcx", false}, {"e", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(saver.Save(PanoramaDrive(dir.file(c.name)).c_str(), false), c.saved) << c.name;
    EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), c.saved) << c.name;
  }
  int width = 0, height = 0;
  ASSERT_TRUE(lumira::imaging::ReadImageFileSize(PanoramaDrive(dir.file("a.jpg")).c_str(), width, height));
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 8);
  const std::string kept = dir.write("old.jpg", "the user's file");
  EXPECT_FALSE(saver.Save(PanoramaDrive(kept).c_str(), false));
  EXPECT_EQ(TempDir::read(kept), "the user's file");
  EXPECT_TRUE(saver.Save(PanoramaDrive(kept).c_str(), true));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".part") << "no temporary file stays";
}

TEST(CPanoramaSaver, AJpegCarriesTheShootingDateItWasGiven) {
  TempDir dir;
  CPanoramaSaver saver;
  ASSERT_TRUE(saver.Init(8, 8));
  for (int row = 7; row >= 0; --row) std::memset(saver.GetRowBuffer(row), 120, 8 * 4);
  SYSTEMTIME date{};
  date.wYear = 2024, date.wMonth = 7, date.wDay = 14, date.wHour = 9, date.wMinute = 5, date.wSecond = 30;
  saver.SetShootingDate(date);
  const std::string path = PanoramaDrive(dir.file("dated.jpg"));
  ASSERT_TRUE(saver.Save(path.c_str(), false));
  const ExifPhotoFacts facts = ReadExifPhotoFacts(path.c_str());
  ASSERT_TRUE(facts.hasShootingDate);
  EXPECT_EQ(facts.shootingDate.wYear, 2024);
  EXPECT_EQ(facts.shootingDate.wMonth, 7);
  EXPECT_EQ(facts.shootingDate.wDay, 14);
  EXPECT_EQ(facts.shootingDate.wSecond, 30);
  int width = 0, height = 0;
  EXPECT_TRUE(lumira::imaging::ReadImageFileSize(path.c_str(), width, height)) << "still a JPEG";
  if (lumira::test::HaveProgram("identify")) {
    int code = -1;
    lumira::test::RunProgram({"identify", dir.file("dated.jpg")}, &code);
    EXPECT_EQ(code, 0);
  }
}

TEST(CPanoramaSortDlg, SuggestsTheFirstFreeNameBesideThePhotos) {
  TempDir dir;
  const std::string folder = PanoramaDrive(dir.path().string());
  EXPECT_EQ(CPanoramaSortDlg::SuggestName(folder, "C:\\x\\beach.jpg"), folder + "\\beach_pan.jpg");
  dir.write("beach_pan.jpg", "x");
  dir.write("beach_pan_1.jpg", "x");
  EXPECT_EQ(CPanoramaSortDlg::SuggestName(folder + "\\", "beach.jpg"), folder + "\\beach_pan_2.jpg");
  std::vector<std::string> photos = {"C:\\b\\c.jpg", "C:\\a\\B.jpg", "C:\\z\\a.jpg"};
  CPanoramaSortDlg::SortByName(photos);
  EXPECT_EQ(photos, (std::vector<std::string>{"C:\\z\\a.jpg", "C:\\a\\B.jpg", "C:\\b\\c.jpg"}));
}

class PanoramaFromPhotos : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lumira::test::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    std::filesystem::create_directories(dir_.file("work"));
    CPanoramaManager::SetPanoramaFolder(true, PanoramaDrive(dir_.file("work")));
    Run({"convert", "-seed", "3", "-size", "620x300", "plasma:fractal", "-blur", "0x1", dir_.file("scene.png")});
    Run({"convert", dir_.file("scene.png"), "-crop", "220x260+20+20", "+repage", dir_.file("a.jpg")});
    Run({"convert", dir_.file("scene.png"), "-crop", "220x260+196+20", "+repage", "-evaluate", "multiply", "0.9",
         dir_.file("b.jpg")});
    Run({"convert", dir_.file("scene.png"), "-crop", "220x260+372+20", "+repage", dir_.file("c.jpg")});
  }
  void Run(const std::vector<std::string>& args) {
    int code = -1;
    const std::string out = lumira::test::RunProgram(args, &code);
    ASSERT_EQ(code, 0) << out;
  }
  std::vector<std::string> Photos() { return {PanoramaDrive(dir_.file("a.jpg")), PanoramaDrive(dir_.file("b.jpg")), PanoramaDrive(dir_.file("c.jpg"))}; }
  bool WorkFolderEmpty() { return std::filesystem::is_empty(dir_.file("work")); }

  TempDir dir_;
};

// Slow, about 25 s on two processors under the sanitizers: a real stitch of three photos.
TEST_F(PanoramaFromPhotos, ThreePhotosBecomeOnePictureAndTheWorkFilesGo) {
  auto manager = std::make_unique<CPanoramaManager>();
  ASSERT_TRUE(manager->IsReady());
  {
    CPanoramaManager second;
    EXPECT_FALSE(second.IsReady()) << "one panorama at a time";
    std::string destination;
    std::vector<std::string> photos = Photos();
    EXPECT_FALSE(second.CreatePanorama(photos, destination, nullptr));
  }
  {
    // The program's creator hands back no path for what was not made: a
    // second panorama while this one is under way, or a song alone.
    RegisterPanoramaCreation();
    IPanoramaCreator* creator = GetPanoramaCreator();
    ASSERT_NE(creator, nullptr);
    CFileInfoArray photos, song;
    for (const std::string& path : Photos()) {
      auto* record = new CFileInfo();
      record->AddRef();
      record->SetPath(path.c_str());
      record->SetType(FileTypePicture);
      photos.Add(record);
      record->Release();
    }
    auto* music = new CFileInfo();
    music->AddRef();
    music->SetPath(PanoramaDrive(dir_.file("song.mp3")).c_str());
    music->SetType(FileTypeMp3);
    song.Add(music);
    music->Release();
    EXPECT_EQ(creator->Run(photos, nullptr), "");
    EXPECT_EQ(creator->Run(song, nullptr), "");
    SetPanoramaCreator(nullptr);
  }

  const std::string result = PanoramaDrive(dir_.file("a_pan.jpg"));
  ASSERT_TRUE(manager->Stitch(Photos(), result, nullptr));
  int width = 0, height = 0;
  ASSERT_TRUE(lumira::imaging::ReadImageFileSize(result.c_str(), width, height));
  EXPECT_NEAR(width, 572, 572 * 0.03);
  EXPECT_NEAR(height, 260, 260 * 0.07);
  CTessoJpxFile side(result.c_str());
  EXPECT_EQ(side.GetPanoramaScrolling(), 2) << "shown scrolling";
  for (const char* added : {"a.bmp", "b.bmp", "c.bmp"})
    EXPECT_FALSE(std::filesystem::exists(dir_.file("work") + "/" + added)) << "the bitmaps that were added go";
  manager.reset();
  EXPECT_TRUE(WorkFolderEmpty()) << "the library's result file goes with the manager";
}

// The main window's box as the program shows it, a real progress window
// whose Cancel is pressed, or which is closed, at a chosen pump (never
// with 0).
class MainWindowBox : public IMainWindowProgress {
 public:
  MainWindowBox(int stopAtPump, bool close) : m_box(stopAtPump, close) { SetMainWindowProgress(this); }
  ~MainWindowBox() override { SetMainWindowProgress(nullptr); }
  MainWindowBox(const MainWindowBox&) = delete;
  MainWindowBox& operator=(const MainWindowBox&) = delete;

  IProgressDlg* GetProgressBox() override { return m_box.GetSafeHwnd() ? &m_box : nullptr; }
  IProgressDlg* ShowProgressMessageText(const char* text, UINT templateId, BOOL cancel) override {
    if (!m_box.GetSafeHwnd() && m_box.Create(templateId, nullptr)) {
      m_box.EnableCancel(cancel);
      m_box.SetText(text);
    }
    return GetProgressBox();
  }
  void CloseProgressMessage() override {
    if (m_box.GetSafeHwnd()) m_box.DestroyWindow();
    ++closed;
  }

  struct Box : CProgressMessageDlg {
    Box(int stopAt, bool close) : CProgressMessageDlg(progress_ids::kMessage, nullptr), stopAt(stopAt), close(close) {}
    void PumpMessages() override {
      if (++pumps == stopAt) {
        if (close) {
          DestroyWindow();
          return;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(progress_ids::kCancel, BN_CLICKED), 0);
      }
      CProgressMessageDlg::PumpMessages();
    }
    void SetText(LPCTSTR text) override {
      texts.emplace_back(text);
      CProgressMessageDlg::SetText(text);
    }
    void SetSubPos(int percent) override {
      ++positions;
      CProgressMessageDlg::SetSubPos(percent);
    }
    const int stopAt;
    const bool close;
    int pumps = 0;
    int positions = 0;
    std::vector<std::string> texts;
  };
  Box m_box;
  int closed = 0;
};

class PanoramaWithBox : public PanoramaFromPhotos {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    PanoramaFromPhotos::SetUp();
  }
  void TearDown() override { lumira::display::StopDisplay(); }
};

// Slow, about 30 s on two processors under the sanitizers: each row runs a real stitch of three
// photos up to its cancel.
TEST_F(PanoramaWithBox, TheBoxFollowsTheStitchAndCancelLeavesNothing) {
  // The photos are converted with one pump each; later pumps come while
  // the library stitches on its own thread. A box that goes away stops the
  // stitch as Cancel does.
  const struct {
    const char* when;
    int cancelAt;
    bool close;
  } cases[] = {{"never", 0, false},
               {"Cancel while converting", 2, false},
               {"Cancel while stitching", 6, false},
               {"box closed while stitching", 7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    MainWindowBox window(c.cancelAt, c.close);
    auto manager = std::make_unique<CPanoramaManager>();
    ASSERT_TRUE(manager->IsReady());
    const std::string result = PanoramaDrive(dir_.file(std::string("pan_") + std::to_string(c.cancelAt) + ".jpg"));
    const bool made = manager->Stitch(Photos(), result, nullptr);
    EXPECT_EQ(window.closed, 1) << "the box is closed at the end, also when it went";
    EXPECT_GT(window.m_box.positions, 0) << "the bar moved";
    ASSERT_FALSE(window.m_box.texts.empty());
    EXPECT_NE(window.m_box.texts.front().find("pan_"), std::string::npos) << "the box names the panorama";
    if (c.cancelAt == 0) {
      EXPECT_TRUE(made);
      EXPECT_TRUE(std::filesystem::exists(dir_.file("pan_0.jpg")));
      EXPECT_GT(window.m_box.texts.size(), 4u) << "the library's status texts reach the box";
    } else {
      EXPECT_FALSE(made);
      EXPECT_GE(window.m_box.pumps, c.cancelAt);
      EXPECT_FALSE(std::filesystem::exists(dir_.file(std::string("pan_") + std::to_string(c.cancelAt) + ".jpg")));
      EXPECT_TRUE(WorkFolderEmpty()) << "a cancelled stitch leaves no work file";
    }
    manager.reset();
    EXPECT_TRUE(WorkFolderEmpty());
  }
}

// Real stitches of the photos in a wrong order: the library makes a
// panorama of them, whose joins show unrelated parts of the scene. Before
// it is saved the user is asked, No being the default: No keeps nothing,
// Yes saves it as asked.
TEST_F(PanoramaWithBox, ABrokenPanoramaIsSavedOnlyWhenTheUserSaysSo) {
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  SetDialogApplication(&application);
  app.m_pMainWnd = &main;
  const std::vector<std::string> inOrder = Photos();
  // The middle, the left, the right photo.
  const std::vector<std::string> outOfOrder = {inOrder[1], inOrder[0], inOrder[2]};
  const struct {
    int answer;
    bool saved;
  } rows[] = {{IDNO, false}, {IDYES, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer == IDNO ? "No" : "Yes");
    const std::string result = dir_.file(row.answer == IDNO ? "no.jpg" : "yes.jpg");
    std::vector<std::string> texts;
    bool made = false;
    {
      CPanoramaManager manager;
      ASSERT_TRUE(manager.IsReady());
      lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(row.answer, &texts)});
      made = manager.Stitch(outOfOrder, PanoramaDrive(result), nullptr);
      EXPECT_EQ(manager.WasTurnedDown(), !row.saved);
    }
    EXPECT_EQ(made, row.saved);
    EXPECT_EQ(std::filesystem::exists(result), row.saved);
    ASSERT_EQ(texts.size(), 1u) << "asked once";
    EXPECT_NE(texts[0].find("The panorama seems broken"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(".jpg\""), std::string::npos) << "a photo is named: " << texts[0];
    EXPECT_TRUE(WorkFolderEmpty());
  }
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
}

// Two real stitches: a panorama saved on a disk that has room for the
// picture and no more is kept, and the user hears that its edit file,
// which makes it scroll, is missing.
TEST_F(PanoramaWithBox, APanoramaWhoseViewCannotBeNotedIsKeptAndNamed) {
  const std::string small = dir_.file("small");
  std::filesystem::create_directory(small);
  const int code = lumira::test::ExitCodeOnSmallDisk(small, 4 << 20, [&] {
    CWinApp app;
    ui_test::TestApplication application;
    ui_test::TestMainWindow main;
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
    int result = 0;
    {
      const std::string measure = small + "/measure.jpg", panorama = small + "/pan.jpg";
      // The same photos stitch to the same bytes: the first stitch tells
      // the room the second one needs.
      {
        CPanoramaManager first;
        if (!first.IsReady() || !first.Stitch(Photos(), PanoramaDrive(measure), nullptr)) result = 1;
      }
      CPanoramaManager manager;
      const size_t pages = result ? 0 : (std::filesystem::file_size(measure) + 4095) / 4096;
      std::filesystem::remove(measure);
      std::filesystem::remove(small + "/measure.jpx");
      if (!result && !lumira::test::FillDiskLeaving(small, pages * 4096)) result = lumira::test::kCannotArrange;
      std::vector<std::string> texts;
      bool made = false;
      if (!result) {
        lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
        made = manager.Stitch(Photos(), PanoramaDrive(panorama), nullptr);
      }
      if (result) {
      } else if (!made || !std::filesystem::exists(panorama)) {
        std::fprintf(stderr, "not saved: %s\n", texts.empty() ? "" : texts[0].c_str());
        result = 2;
      } else if (std::filesystem::exists(small + "/pan.jpx")) {
        result = 3;
      } else if (texts.size() != 1 ||
                 texts[0].find("The edits of " + panorama + " could not be written") == std::string::npos) {
        std::fprintf(stderr, "%zu messages; the first: %s\n", texts.size(), texts.empty() ? "" : texts[0].c_str());
        result = 4;
      }
    }
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
    return result;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "1: no stitch, 2: the panorama was not kept, 3: the edit file was written after all, "
                        "4: the panorama was not named once";
}

// A real stitch whose panorama the full disk beside the photos refuses:
// the message names the file and the reason, and nothing stays, neither
// beside the photos nor in the work folder.
TEST_F(PanoramaWithBox, APanoramaThatCannotBeSavedNamesItsFileAndTheReason) {
  const std::string small = dir_.file("small");
  std::filesystem::create_directory(small);
  const int code = lumira::test::ExitCodeOnSmallDisk(small, 1 << 20, [&] {
    CWinApp app;
    ui_test::TestApplication application;
    ui_test::TestMainWindow main;
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
    const std::string panorama = small + "/pan.jpg";
    std::vector<std::string> texts;
    int result = 0;
    bool made = false;
    {
      // The program makes a manager for each panorama; the library's work
      // files go with it.
      CPanoramaManager manager;
      if (!manager.IsReady()) result = 1;
      if (!result && !lumira::test::FillDiskLeaving(small, 0)) result = lumira::test::kCannotArrange;
      if (!result) {
        lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDOK, &texts)});
        made = manager.Stitch(Photos(), PanoramaDrive(panorama), nullptr);
      }
    }
    // The message, then the file, then the reason.
    const auto told = [&](const std::string& text) {
      size_t at = 0;
      for (const char* part : {"Panorama could not be saved.", panorama.c_str(), "There is not enough space on the disk."})
        if ((at = text.find(part, at)) == std::string::npos) return false;
      return true;
    };
    if (result) {
    } else if (made) {
      result = 2;
    } else if (texts.size() != 1 || !told(texts[0])) {
      std::fprintf(stderr, "%zu messages; the first: %s\n", texts.size(), texts.empty() ? "" : texts[0].c_str());
      result = 3;
    } else {
      for (const std::string& folder : {small, dir_.file("work")})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
          if (entry.path().filename() != "filler") {
            std::fprintf(stderr, "left: %s\n", entry.path().c_str());
            result = 4;
          }
    }
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
    return result;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "1: no stitcher, 2: the panorama was called saved, 3: the message did not name the file and "
                        "the reason, 4: a file stayed";
}

}  // namespace

namespace {

// Crops whose names sort out of their order are put in order in the
// dialog: the selected photo moves a place at a time, at the ends it stays,
// and Create hands on the order shown.
TEST(CPanoramaSortDlg, TheUserMovesPhotosIntoThePanoramasOrder) {
  CWinApp app;
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ui_test::TestMainWindow main;
  app.m_pMainWnd = &main;
  // By name: a (the middle), b (the right), c (the left).
  const std::vector<std::string> photos = {"C:\\p\\a.jpg", "C:\\p\\b.jpg", "C:\\p\\c.jpg"};
  ui_test::ScriptedBox<CPanoramaSortDlg> dialog(photos, &main);
  std::vector<std::string> shown;
  dialog.onShown = [&](CPanoramaSortDlg& self) {
    const auto select = [&](int index) {
      self.SendDlgItemMessage(CPanoramaSortDlg::kListId, LB_SETSEL, FALSE, -1);
      self.SendDlgItemMessage(CPanoramaSortDlg::kListId, LB_SETSEL, TRUE, index);
    };
    const auto click = [&](int id) { ::SendMessage(self.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); };
    select(2);
    click(CPanoramaSortDlg::kMoveLeftId);
    click(CPanoramaSortDlg::kMoveLeftId);
    click(CPanoramaSortDlg::kMoveLeftId);  // at the left end: stays
    char first[MAX_PATH] = "";
    self.SendDlgItemMessage(CPanoramaSortDlg::kListId, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    shown.emplace_back(first);
    select(1);
    click(CPanoramaSortDlg::kMoveRightId);
    click(CPanoramaSortDlg::kMoveLeftId);  // and back
    click(CPanoramaSortDlg::kCreateId);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, std::vector<std::string>{"c.jpg"});
  EXPECT_EQ(dialog.GetPhotos(), (std::vector<std::string>{"C:\\p\\c.jpg", "C:\\p\\a.jpg", "C:\\p\\b.jpg"}));
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
}

}  // namespace
