// The data-disc burn window on an image drive whose disc the test makes
// small, so that a selection needs several discs.
#include "burn/dialogs/CRomTrackFilesBurnDlg.h"

#include "burn/dialogs/CRomTrackBurnDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/kinds/BurnResult.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "platform/devices/DeviceChange.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace fs = std::filesystem;

namespace {

// Two of the 6,000,000-byte files used below come to 12,000,000 bytes and exceed the usable part,
// so three such files need three discs. The full capacity would have held all 18,000,000.
constexpr ULONGLONG kDisc = 30000000;  // 10,000,000 bytes usable

class SmallDisc : public CDVDRecorder {
 public:
  using CDVDRecorder::CDVDRecorder;
  BOOL IsWholeDiscUsable() const override { return TRUE; }
  ULONGLONG GetCapacityBytes() const override { return kDisc; }
};

// Records each burn: its files and its volume name.
class SmallDiscSupport : public CBurnDvdSupport {
 public:
  // The "stdio:" prefix makes libburn treat the path as a drive backed by an ordinary file, so no
  // hardware is needed.
  explicit SmallDiscSupport(const std::string& image) : CBurnDvdSupport({CString(("stdio:" + image).c_str())}, false) {}
  // The way the small capacity reaches the dialog: a recorder created through this support is a
  // SmallDisc, owned by the caller.
  std::unique_ptr<CBurnRecorder> CreateRecorder() override { return std::make_unique<SmallDisc>(*this); }
  // Replaces the burn itself. Nothing is written, and BURN_OK lets the dialog carry on as after a
  // successful disc. The sets in the list must not be null here.
  int BurnPlaylist(const TAryOfBurnArrays& lists, TBurnSettings& settings) override {
    int files = 0;
    for (IBurnFilesIface* list : lists) files += list->GetCount();
    // A null volume name is stored as an empty string, because building a std::string from a null
    // pointer is undefined.
    burns.push_back({files, settings.volumeName ? settings.volumeName : "", settings.folderMode,
                     settings.burnSideFiles});
    return BURN_OK;
  }
  struct Burned {
    int files;
    std::string volume;
    int folderMode;
    int sideFiles;
  };
  // One entry per disc in burn order, so back() is the latest burn.
  std::vector<Burned> burns;
};

class Answers : public IQuestionBox {
 public:
  // The question box is one global route. It is set here and cleared in the destructor, so the
  // object has to outlive the dialog it answers for, and two of them must not overlap.
  explicit Answers(int split) : m_split(split) { SetQuestionBox(this); }
  ~Answers() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    asked.emplace_back(text);
    // The split question is recognised by part of its wording. If that wording changes, the
    // question gets IDOK instead of the answer under test.
    return std::string(text).find("split them up") != std::string::npos ? m_split : IDOK;
  }
  void Inform(const char* text) override { asked.emplace_back(text); }
  std::vector<std::string> asked;

 private:
  int m_split;
};

class FilesBurnDialog : public ::testing::Test {
 protected:
  // The choices kept from the last burn outlive a dialog and would also outlive a test. Without
  // this reset, the layout a dialog opens with would depend on which tests ran before.
  void SetUp() override { CRomTrackBurnDlg::ResetKeptChoices(); }
  // Files of `size` bytes each (sparse), `depth` folders below the root of
  // the test's folder.
  void AddFiles(int count, ULONGLONG size, const std::string& folder = "src") {
    fs::create_directories(dir_.path() / folder);
    for (int i = 0; i < count; ++i) {
      // Numbering starts at f0 with each call, so a second call for the same folder would list the
      // same paths again.
      const fs::path file = dir_.path() / folder / ("f" + std::to_string(i) + ".jpg");
      dir_.write((fs::path(folder) / file.filename()).string(), "");
      // Growing the empty file sets its length without writing data, which keeps megabyte-sized
      // files cheap.
      fs::resize_file(file, size);
      CFileInfo* record = new CFileInfo;
      record->SetPath(platform::ToDrivePath(file.string()).c_str());
      records_.Add(record);
    }
  }
  lumira::test::TempDir dir_;
  CFileInfoArray records_;
};

TEST_F(FilesBurnDialog, ASelectionLargerThanTheDiscIsSplitWhenTheUserAgrees) {
  struct Case {
    const char* what;
    int answer;
    std::vector<int> files;
    std::vector<std::string> volumes;
    INT_PTR result;
  };
  // A split list gets a letter appended to the volume name for each part, while a list burned
  // whole keeps the name as typed. Cancel differs from No in that no burn is started at all.
  const Case cases[] = {
      {"Yes burns one disc per part", IDYES, {1, 1, 1}, {"Trip 2026a", "Trip 2026b", "Trip 2026c"}, IDOK},
      {"No burns the whole list at once", IDNO, {3}, {"Trip 2026"}, IDOK},
      {"Cancel burns nothing", IDCANCEL, {}, {}, IDCANCEL},
  };
  AddFiles(3, 6000000);
  for (const Case& c : cases) {
    CBurnFilesArray set(records_);
    TAryOfBurnArrays lists{&set};
    // Made anew for each case, so that burns holds the discs of this case alone.
    SmallDiscSupport support(dir_.file("small.iso"));
    Answers answers(c.answer);
    ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(lists, TRUE, nullptr, &support);
    dialog.SetDiscName("Trip 2026");
    dialog.onShown = [](CRomTrackFilesBurnDlg& self) {
      ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
      // After a refused burn the window needs another click to close. The last result is then
      // nonzero, and the Cancel click ends DoModal with IDCANCEL.
      if (self.GetLastResult() != 0) ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    std::vector<int> files;
    std::vector<std::string> volumes;
    // The comma joins both pushes into the one statement of the loop, which keeps the two vectors
    // the same length.
    for (const auto& burn : support.burns) files.push_back(burn.files), volumes.push_back(burn.volume);
    EXPECT_EQ(files, c.files) << c.what;
    EXPECT_EQ(volumes, c.volumes) << c.what;
  }
}

TEST_F(FilesBurnDialog, ShortNamesAndFolderLayoutsExcludeEachOther) {
  AddFiles(1, 10);
  CBurnFilesArray set(records_);
  TAryOfBurnArrays lists{&set};
  SmallDiscSupport support(dir_.file("names.iso"));
  ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(lists, TRUE, nullptr, &support);
  struct Step {
    int click;
    int folder;  // the radio ticked afterwards
    int names;
  };
  // The steps run in order in one dialog and build on each other. A folder layout first gives
  // Joliet names, choosing ISO names then drops the layout to no subfolders, and choosing a layout
  // again switches the names back to Joliet.
  const Step steps[] = {
      {CRomTrackFilesBurnDlg::kSimpleSubdirs, CRomTrackFilesBurnDlg::kSimpleSubdirs, CRomTrackFilesBurnDlg::kJoliet},
      {CRomTrackFilesBurnDlg::kIso, CRomTrackFilesBurnDlg::kNoSubdirs, CRomTrackFilesBurnDlg::kIso},
      {CRomTrackFilesBurnDlg::kHdDirs, CRomTrackFilesBurnDlg::kHdDirs, CRomTrackFilesBurnDlg::kJoliet},
  };
  std::vector<std::pair<bool, bool>> ticked;
  dialog.onShown = [&](CRomTrackFilesBurnDlg& self) {
    for (const Step& step : steps) {
      ::SendMessage(self.GetDlgItem(step.click)->m_hWnd, BM_CLICK, 0, 0);
      // Both radios are read right after the click, before the next step changes them again.
      ticked.emplace_back(self.IsDlgButtonChecked(step.folder) == BST_CHECKED,
                          self.IsDlgButtonChecked(step.names) == BST_CHECKED);
    }
    ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Without this check a script that recorded nothing would pass, because the loop below would
  // have no round to fail in.
  ASSERT_EQ(ticked.size(), 3u);
  for (size_t i = 0; i < ticked.size(); ++i) {
    EXPECT_TRUE(ticked[i].first) << "step " << i << ": folder layout";
    EXPECT_TRUE(ticked[i].second) << "step " << i << ": name form";
  }
}

TEST_F(FilesBurnDialog, EachDialogShowsTheLayoutLastBurnedAsTheNearestItHas) {
  AddFiles(1, 10);
  CBurnFilesArray set(records_);
  TAryOfBurnArrays lists{&set};
  SmallDiscSupport support(dir_.file("layouts.iso"));
  Answers answers(IDNO);
  struct Step {
    const char* what;
    bool playlistDialog;
    int shown;  // the folder radio ticked on opening
    int click;  // then the layout burned
    int burnedMode;
  };
  using Files = CRomTrackFilesBurnDlg;
  // The order matters, as each row opens with what the row before it burned. The files dialog
  // burns kHdDirs, which the playlist dialog shows as kHdSubdirs. That one burns kContentSubdirs,
  // which the files dialog shows as kHdDirs, and so on. Mode is the number handed to the burn.
  const Step steps[] = {
      {"first of the run", false, Files::kNoSubdirs, Files::kHdDirs, 4},
      {"the files dialog's hard disk layout", true, Files::kHdSubdirs, Files::kContentSubdirs, 2},
      {"the playlist dialog's artist layout", false, Files::kHdDirs, Files::kSimpleSubdirs, 3},
      {"the files dialog's easy layout", true, Files::kHdSubdirs, Files::kNoSubdirs, 0},
  };
  for (const Step& step : steps) {
    // Held by the base type so that one script and one DoModal call serve both dialogs.
    std::unique_ptr<Files> dialog;
    if (step.playlistDialog)
      dialog = std::make_unique<ui_test::ScriptedBox<CRomTrackBurnDlg>>(lists, FALSE, nullptr, &support);
    else
      dialog = std::make_unique<ui_test::ScriptedBox<Files>>(lists, FALSE, nullptr, &support);
    bool shown = false;
    const auto script = [&](Files& self) {
      // Read before the click on the new layout, which would overwrite the kept choice being
      // checked.
      shown = self.IsDlgButtonChecked(step.shown) == BST_CHECKED;
      ::SendMessage(self.GetDlgItem(step.click)->m_hWnd, BM_CLICK, 0, 0);
      ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
      if (self.GetLastResult() != 0) ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
    };
    // onShown belongs to the scripted wrapper, not to the base class, so the pointer is cast back
    // to the type created above. Both branches must test the same condition, or the cast would be
    // to the wrong type.
    if (step.playlistDialog)
      static_cast<ui_test::ScriptedBox<CRomTrackBurnDlg>&>(*dialog).onShown = script;
    else
      static_cast<ui_test::ScriptedBox<Files>&>(*dialog).onShown = script;
    EXPECT_EQ(dialog->DoModal(), IDOK) << step.what;
    EXPECT_TRUE(shown) << step.what;
    // Stops the test here if nothing was burned, since back() on an empty vector is undefined.
    ASSERT_FALSE(support.burns.empty()) << step.what;
    EXPECT_EQ(support.burns.back().folderMode, step.burnedMode) << step.what;
    // The picture discs take the photos' edits along.
    EXPECT_EQ(support.burns.back().sideFiles, step.playlistDialog ? 1 : 0) << step.what;
  }
}

TEST_F(FilesBurnDialog, APlaylistsDiscIsNamedByItsTitleOrElseItsAlbum) {
  AddFiles(1, 10);
  struct Case {
    const char* title;
    const char* album;
    // The title wins when there is one: "Summer" is shown although the album is "Trip". With an
    // empty title the name falls back to "Trip".
    const char* name;
  } const cases[] = {{"Summer", "Trip", "Summer"}, {"", "Trip", "Trip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSetupPlaylist album(records_, CSetupPlaylist::kCurrentList);
    CFileInfo own;
    own.SetPath(platform::ToDrivePath(dir_.file("trip.alb")).c_str());
    own.SetTitle(c.title);
    own.SetAlbum(c.album);
    // The title and album that name the disc come from the playlist's own file record, not from
    // the pictures it lists.
    album.SetOwnFile(own, FALSE);
    TAryOfBurnArrays lists{&album};
    SmallDiscSupport support(dir_.file("named.iso"));
    ui_test::ScriptedBox<CRomTrackBurnDlg> dialog(lists, FALSE, nullptr, &support);
    CString shown;
    dialog.onShown = [&](CRomTrackFilesBurnDlg& self) {
      self.GetDlgItemText(CRomTrackFilesBurnDlg::kDiscName, shown);
      ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown.str(), c.name);
  }
}

TEST_F(FilesBurnDialog, WithoutEngineTheDialogEndsAtOnce) {
  AddFiles(1, 10);
  CBurnFilesArray set(records_);
  TAryOfBurnArrays lists{&set};
  ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(lists, TRUE, nullptr, nullptr);
  // Would make DoModal return IDOK if the window ever opened, so the -1 below shows that it did
  // not.
  dialog.onShown = [](CRomTrackFilesBurnDlg& self) { self.EndDialog(IDOK); };
  EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace

// The answer to the removed-source-disc question; every other question is
// answered OK.
class SourceDiscAnswer : public IQuestionBox {
 public:
  explicit SourceDiscAnswer(int answer) : m_answer(answer) { SetQuestionBox(this); }
  ~SourceDiscAnswer() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    const bool source = std::string(text).find("re-insert the source disc") != std::string::npos;
    // Counts the source-disc question alone; other questions are answered but leave the count
    // unchanged.
    asked += source ? 1 : 0;
    return source ? m_answer : IDOK;
  }
  void Inform(const char*) override {}
  int asked = 0;

 private:
  int m_answer;
};

TEST_F(FilesBurnDialog, RemovingTheDiscThatHoldsListedFilesAsksWhetherToGoOn) {
  AddFiles(1, 10);
  // Setting bit 0x20 turns an ASCII capital into its small letter, so "C:" and "c:" both give
  // drive 2.
  const int listDrive = (records_.GetAt(0)->GetPath()[0] | 0x20) - 'a';
  // Picks Z: as the unrelated drive, or Y: when the files are themselves on Z:.
  const int otherDrive = listDrive == 25 ? 24 : 25;
  struct Case {
    const char* what;
    WPARAM event;
    int drive;
    int answer;
    int asked;
    INT_PTR result;
  };
  // IDCLOSE means the script had to end the dialog, IDCANCEL that the dialog ended itself after
  // the user's answer. In the rows that expect no question the answer is IDCANCEL, so a question
  // asked by mistake would change the result too.
  const Case cases[] = {
      {"the list's disc removed, the user goes on", DBT_DEVICEREMOVECOMPLETE, listDrive, IDOK, 1, IDCLOSE},
      {"the list's disc removed, the user cancels", DBT_DEVICEREMOVECOMPLETE, listDrive, IDCANCEL, 1, IDCANCEL},
      {"another disc removed", DBT_DEVICEREMOVECOMPLETE, otherDrive, IDCANCEL, 0, IDCLOSE},
      {"the list's drive gets a disc", DBT_DEVICEARRIVAL, listDrive, IDCANCEL, 0, IDCLOSE},
      {"the list's disc removed while a burn runs", DBT_DEVICEREMOVECOMPLETE, listDrive, IDCANCEL, 0, IDCLOSE},
  };
  for (const Case& c : cases) {
    CBurnFilesArray set(records_);
    TAryOfBurnArrays lists{&set};
    SmallDiscSupport support(dir_.file("removed.iso"));
    SourceDiscAnswer answer(c.answer);
    ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(lists, TRUE, nullptr, &support);
    dialog.onShown = [&](CRomTrackFilesBurnDlg& self) {
      DEV_BROADCAST_VOLUME volume{};
      volume.dbcv_size = sizeof volume;
      volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
      // The mask has one bit per drive letter, starting with A: at bit 0. Drive 2, which is C:,
      // gives 1 << 2 = 4.
      volume.dbcv_unitmask = 1u << c.drive;
      // The row is picked out by its label, so rewording that label also changes what the row
      // does.
      const bool burning = std::string(c.what).find("burn runs") != std::string::npos;
      // A disabled window is what the dialog takes for a running burn, and the question must then
      // stay away. It is enabled again before the dialog is ended.
      if (burning) self.EnableWindow(FALSE);
      ::SendMessage(self.m_hWnd, WM_DEVICECHANGE, c.event, reinterpret_cast<LPARAM>(&volume));
      if (burning) self.EnableWindow(TRUE);
      // Unless the user cancelled, the script closes it with an answer of
      // its own.
      if (answer.asked == 0 || c.answer != IDCANCEL) self.EndDialog(IDCLOSE);
    };
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(answer.asked, c.asked) << c.what;
    EXPECT_TRUE(support.burns.empty()) << c.what;
  }
}

namespace {

// Says Yes to writing an image without a recorder, and keeps the texts.
class ImageAnswers : public IQuestionBox {
 public:
  explicit ImageAnswers(int image) : m_image(image) { SetQuestionBox(this); }
  ~ImageAnswers() override { SetQuestionBox(nullptr); }
  int Ask(const char* text, UINT) override {
    asked.emplace_back(text);
    // Other questions get IDOK, so the image question is the one that decides the outcome.
    return std::string(text).find("image file") != std::string::npos ? m_image : IDOK;
  }
  void Inform(const char* text) override { asked.emplace_back(text); }
  std::vector<std::string> asked;

 private:
  int m_image;
};

// Without a recorder the window offers to write the disc to an image file:
// Yes asks for the file and burns the disc into it; No ends the window as
// before.
TEST_F(FilesBurnDialog, WithoutARecorderTheDiscGoesToAnImageFile) {
  AddFiles(2, 1000);
  CBurnFilesArray set(records_);
  TAryOfBurnArrays lists{&set};
  {
    // An empty drive list gives support that works but has no recorder. Unlike SmallDiscSupport,
    // this class really burns.
    CBurnDvdSupport none({}, false);
    ImageAnswers answers(IDNO);
    ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(lists, TRUE, nullptr, &none);
    dialog.onShown = [](CRomTrackFilesBurnDlg& self) { ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0); };
    // The script would have produced IDCANCEL, so -1 shows that the refusal ended the dialog
    // before its window was up.
    EXPECT_EQ(dialog.DoModal(), -1);
    ASSERT_FALSE(answers.asked.empty());
    EXPECT_NE(answers.asked[0].find("No recorder hardware found"), std::string::npos) << answers.asked[0];
  }
  CBurnDvdSupport none({}, false);
  // The first answers object is already gone with its block. Had it lived on, its destructor would
  // later have cleared the route set here.
  ImageAnswers answers(IDYES);
  // The file dialog is given a drive path, while the checks below use the plain path of the same
  // file.
  const std::string image = platform::ToDrivePath(dir_.file("written.iso"));
  // Set up before DoModal, because the file chooser opens while that call is running. It types the
  // path into the name field and confirms.
  lumira::test::ModalAnswers chooser({lumira::test::ModalAnswers::Type(CFileDialog::kNameId, image, IDOK)});
  ui_test::ScriptedBox<CRomTrackFilesBurnDlg> dialog(lists, TRUE, nullptr, &none);
  dialog.SetDiscName("Trip");
  dialog.onShown = [](CRomTrackFilesBurnDlg& self) { ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0); };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(chooser.answered, 1);
  ASSERT_TRUE(fs::exists(dir_.file("written.iso")));
  // xorriso reads the image independently of the program's own code and prints the paths in it, so
  // both files must really be on the disc.
  const std::string tree = lumira::test::RunProgram({"xorriso", "-indev", dir_.file("written.iso"), "-find", "/"});
  EXPECT_NE(tree.find("f0.jpg"), std::string::npos) << tree;
  EXPECT_NE(tree.find("f1.jpg"), std::string::npos) << tree;
}

}  // namespace
