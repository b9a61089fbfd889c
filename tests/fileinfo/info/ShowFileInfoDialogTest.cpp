// The explorer's properties command writing to several songs at once, over
// a real database and real MP3 files: above five songs it asks "This change
// concerns %i files. Continue?" once per write, above forty always; "No"
// leaves every file byte for byte as it was, "Yes" writes every song, and
// Cancel in the progress box stops before the next song. A running
// slideshow ends before the dialog shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/IFileInfoDialog.h"
#include "browser/lists/IFilesListServices.h"
#include "fileinfo/info/CRatingButtons.h"
#include "files/model/CFileInfo.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"
#include "tests/fileinfo/info/SilentMp3.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

namespace fs = std::filesystem;

// The user of the dialog: a new title for the selected songs, then OK.
class TitleDialog : public IFileInfoDialog {
 public:
  int ShowFile(CFilesListbox*, CFileInfo*, CFileInfoArray* selection) override {
    ++runs;
    several = selection != nullptr;
    return IDOK;
  }
  int ApplyToFile(CFileInfo* record, int) override {
    record->SetTitle("Changed");
    return 1;
  }
  void Close() override {}
  int runs = 0;
  bool several = false;
};

// Answers every yes/no box that asks while it lives: a box is the active
// window that has the answer's button (a warning has only OK). Polls on a timer, as
// the question opens from deep inside the command.
class BoxAnswers : public CWnd {
 public:
  // `cancelWrite`: Cancel in the progress box as soon as it shows, which
  // is after the question.
  BoxAnswers(int answer, bool cancelWrite) : m_answer(answer), m_cancelWrite(cancelWrite) {
    CreateEx(0, nullptr, "answers", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    SetTimer(1, 10, nullptr);
  }
  ~BoxAnswers() override { DestroyWindow(); }
  int asked = 0;
  bool cancelled = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_TIMER) return CWnd::WindowProc(message, wParam, lParam);
    HWND box = ::GetActiveWindow();
    if (box && box != m_hWnd && ::GetDlgItem(box, m_answer)) {
      ++asked;
      ::SendMessage(box, WM_COMMAND, MAKEWPARAM(m_answer, BN_CLICKED), 0);
    } else if (m_cancelWrite && !cancelled && asked > 0) {
      for (HWND w = ::GetActiveWindow(); w && w != m_hWnd; w = nullptr)
        if (HWND cancel = ::GetDlgItem(w, IDCANCEL)) {
          cancelled = true;
          ::SendMessage(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        }
    }
    return 0;
  }

 private:
  int m_answer;
  bool m_cancelWrite;
};

std::string Bytes(const fs::path& file) { return lumira::test::TempDir::read(file.string()); }

class ShowFileInfoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterId3v2TagFile();
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    SetId3v2TagFileFactory(nullptr);
  }
  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::OwnerWindow owner_;
};

TEST_F(ShowFileInfoDialogTest, ManySongsAskFirstAndNoWritesNothing) {
  const struct {
    const char* what;
    int songs;
    int answer;
    bool cancel;
    int asked;
    int written;  // how many songs get the title; with Cancel, at most
  } cases[] = {
      {"five songs are written without a question", 5, IDNO, false, 0, 5},
      {"six songs ask once; No writes nothing", 6, IDNO, false, 1, 0},
      {"six songs ask once; Yes writes all", 6, IDYES, false, 1, 6},
      {"forty-one songs ask; No writes nothing", 41, IDNO, false, 1, 0},
      // The box may take the Cancel before the first song.
      {"Cancel in the progress box stops before the next song", 6, IDYES, true, 1, 1},
  };
  int folder = 0;
  for (const auto& c : cases) {
    const std::string name = "Songs" + std::to_string(++folder);
    std::vector<fs::path> files;
    for (int i = 0; i < c.songs; ++i) {
      const std::string relative = name + "/s" + std::to_string(100 + i) + ".mp3";
      env_.File("mnt/disk", "D:", relative, SilentMp3());
      files.push_back(env_.drives.Folder("mnt/disk/" + relative));
    }
    auto* box = new CExplorerListBox;
    box->AddRef();
    ASSERT_EQ(box->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box->SetViewStyle(0);
    ASSERT_TRUE(box->ChangeDirectory(CTessoPath(("D:\\" + name + "\\").c_str()), CExplorerListBox::kFolderListing,
                                     nullptr, nullptr))
        << c.what;
    box->SelectAll(false);
    int selected = 0;
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
      if (i->text.find(".mp3") != std::string::npos) {
        box->SelectItem(i, true, true);
        ++selected;
      }
    ASSERT_EQ(selected, c.songs) << c.what;

    CCRMDataBase& statistics = CCRMDataManager::GetInstance()->GetData();
    const LONG usesBefore = statistics.m_titleInformation.ID3InfoDlgOpen;
    const LONG writtenBefore = statistics.m_titleInformation.ID3Edit;
    TitleDialog dialog;
    int asked = 0;
    SetFileInfoDialog(&dialog);
    {
      BoxAnswers answers(c.answer, c.cancel);
      box->ShowFileInfoDialog();
      asked = answers.asked;
    }
    SetFileInfoDialog(nullptr);
    box->DestroyWindow();
    box->Release();

    EXPECT_EQ(dialog.runs, 1) << c.what;
    EXPECT_TRUE(dialog.several) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
    int written = 0;
    for (const fs::path& file : files) {
      const std::string bytes = Bytes(file);
      if (bytes.find("Changed") != std::string::npos)
        ++written;
      else
        EXPECT_EQ(bytes, SilentMp3()) << c.what << ": " << file << " is left byte for byte";
    }
    if (c.cancel)
      EXPECT_LE(written, c.written) << c.what;
    else
      EXPECT_EQ(written, c.written) << c.what;
    EXPECT_EQ(statistics.m_titleInformation.ID3InfoDlgOpen - usesBefore, 1) << c.what << ": one use of the dialog";
    EXPECT_EQ(statistics.m_titleInformation.ID3Edit - writtenBefore, written) << c.what << ": each written song";
  }
}

// The main window as the list sees it: a slideshow runs until it is told
// to stop.
class SlideshowWindow : public IFilesListServices {
 public:
  SlideshowWindow() { SetFilesListServices(this); }
  ~SlideshowWindow() override { SetFilesListServices(nullptr); }
  bool LoadMenu(CRV_Menu&, UINT) override { return false; }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char*) override {}
  void SetFolderPreviewPicture(const char*, CFileInfo*) override {}
  void StopSlideshow() override { running = false; }
  bool running = true;
};

// Notes whether the slideshow still ran when the dialog came up.
class WatchingDialog : public IFileInfoDialog {
 public:
  explicit WatchingDialog(const SlideshowWindow& window) : m_window(window) {}
  int ShowFile(CFilesListbox*, CFileInfo*, CFileInfoArray*) override {
    ++runs;
    showRanDuringDialog = m_window.running;
    return IDCANCEL;
  }
  int ApplyToFile(CFileInfo*, int) override { return 0; }
  void Close() override {}
  int runs = 0;
  bool showRanDuringDialog = true;

 private:
  const SlideshowWindow& m_window;
};

TEST_F(ShowFileInfoDialogTest, ARunningSlideshowStopsBeforeTheDialogShows) {
  env_.File("mnt/disk", "D:", "Show/s.mp3", SilentMp3());
  auto* box = new CExplorerListBox;
  box->AddRef();
  ASSERT_EQ(box->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  ASSERT_TRUE(box->ChangeDirectory(CTessoPath("D:\\Show\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
    if (i->text.find(".mp3") != std::string::npos) box->SelectItem(i, true, true);
  SlideshowWindow window;
  WatchingDialog dialog(window);
  SetFileInfoDialog(&dialog);
  box->ShowFileInfoDialog();
  SetFileInfoDialog(nullptr);
  box->DestroyWindow();
  box->Release();
  EXPECT_EQ(dialog.runs, 1);
  EXPECT_FALSE(dialog.showRanDuringDialog);
}

TEST_F(ShowFileInfoDialogTest, StarClicksAreCountedInTheUsageStatistics) {
  LONG& counted = CCRMDataManager::GetInstance()->GetData().m_database.Rating;
  const LONG before = counted;
  CFileInfo record;
  CRatingButtons rating;
  rating.LoadRating(&record);
  for (int click : {5797, 5795, 5795, 5794}) rating.OnRatingButton(click);
  EXPECT_EQ(counted - before, 3) << "three star clicks; 5794 is no star";
}

}  // namespace
