// The save-album dialog over a real playlist model on the headless display:
// the target of an album on a CD, the cleaned name, the question before an
// album is overwritten, and the storage flags the saved file carries (read
// back from its "RVPL" chunk).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fileinfo/info/CSaveMixDlg.h"
#include "platform/files/ShownPath.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

// The buffer starts zeroed, so a control without text reads as an empty string. Text beyond 511
// characters is cut off.
std::string Text(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}
void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Answers the next message box with `button` and counts it.
ModalAnswers::Step Answer(int button, int* seen) {
  // The counter is held by pointer and must outlive the ModalAnswers object that uses this step.
  // It is raised before the command is sent, because the command ends the box.
  return [button, seen](HWND box) {
    ++*seen;
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  };
}

// The play-settings flags of a saved album: the fifth number of "RVPL".
int StoredFlags(const std::string& linuxPath) {
  const std::string bytes = lumira::test::TempDir::read(linuxPath);
  const size_t at = bytes.find("RVPL");
  // The numbers start eight bytes after the tag's first byte, and five of them take 20 bytes. With
  // the tag at offset 100 they start at 108, the fifth fills 124 to 127, and the file must have at
  // least 128 bytes. A missing or cut chunk gives -1, which matches none of the expected flags.
  if (at == std::string::npos || at + 8 + 20 > bytes.size()) return -1;
  int32_t value = 0;
  // Copied bytewise because the chunk may lie at any offset in the file, aligned for a 32-bit
  // number or not.
  std::memcpy(&value, bytes.data() + at + 8 + 16, 4);
  return value;
}

// The drive map is shared by the whole process. SetUp therefore points it at a mount table inside
// the temporary folder, and TearDown resets it so that later tests do not see drives of a deleted
// folder.
class SaveMixDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = dir_.path().string();
    fs::create_directories(dir_.path() / "media/cdrom");
    fs::create_directories(dir_.path() / "albums");
    // The table lists the cdrom folder as an iso9660 mount, which makes an ordinary temporary
    // folder count as a CD. It must be written before the map reads it, and the map must be set
    // before a test calls ToDrivePath.
    dir_.write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + root + "/media/cdrom iso9660 ro 0 0\n");
    platform::DriveMap::Instance().SetSource(platform::MountSource(dir_.file("mounts"), root));
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  }
  void TearDown() override {
    lumira::display::StopDisplay();
    platform::DriveMap::Instance().SetSource({});
  }
  // The model's own record: an album at `linuxPath` (may be empty) titled `title`.
  void Own(const std::string& linuxPath, const char* title) {
    CFileInfo own;
    // With an empty path the record keeps none, which stands for an album that has not been saved
    // yet.
    if (!linuxPath.empty()) own.SetPath(platform::ToDrivePath(linuxPath).c_str());
    own.SetTitle(title);
    model_.SetOwnFile(own, FALSE);
  }

  lumira::test::TempDir dir_;
  CSetupPlaylist model_{CSetupPlaylist::kCurrentList};
};

TEST_F(SaveMixDlgTest, TargetAndNameAreMadeUsable) {
  const struct {
    const char* what;
    std::string path;
    const char* title;
    std::string folder;  // empty: the pictures folder's "Albums"
    const char* name;
  } cases[] = {
      {"an album on the hard disk stays where it is", dir_.file("albums/Trip.alb"), "Trip",
       platform::ToDrivePath(dir_.file("albums")) + "\\", "Trip"},
      {"an album on a CD goes to the pictures folder", dir_.file("media/cdrom/Trip.alb"), "Trip", "", "Trip"},
  };
  // The model is reused, so Own replaces its record before each dialog is built. Both rows end
  // with Cancel and only look at what the dialog proposes.
  for (const auto& c : cases) {
    Own(c.path, c.title);
    ui_test::ScriptedBox<CSaveMixDlg> dialog(&model_, CSaveMixDlg::kAlbumTemplate, nullptr);
    std::string folder, name, caption;
    // Both flags start as true while false is expected, so the checks fail if the handler never
    // runs.
    bool mixEnabled = true, optionsShown = true;
    dialog.onShown = [&](CSaveMixDlg& self) {
      folder = Text(self.m_hWnd, CSaveMixDlg::kPathEdit);
      name = Text(self.m_hWnd, CSaveMixDlg::kNameEdit);
      char text[256] = {};
      ::GetWindowText(self.m_hWnd, text, sizeof text);
      caption = text;
      mixEnabled = ::IsWindowEnabled(::GetDlgItem(self.m_hWnd, CSaveMixDlg::kMixTrack)) != FALSE;
      optionsShown = ::IsWindowVisible(::GetDlgItem(self.m_hWnd, CSaveMixDlg::kOptionsGroup)) != FALSE;
      Click(self.m_hWnd, IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
    // The field shows the folder as the user knows it, in Linux form.
    const std::string expected =
        platform::ShownPath(c.folder.empty() ? std::string(CSaveMixDlg::FallbackFolder().GetString()) : c.folder);
    EXPECT_EQ(folder, expected) << c.what;
    // The expected fallback comes from the dialog class itself, so the "Albums" part is checked
    // separately. Otherwise a wrong fallback would only be compared with itself.
    if (c.folder.empty()) EXPECT_NE(folder.find("/Albums/"), std::string::npos) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
    EXPECT_EQ(caption, "Save Photo album") << c.what;
    EXPECT_FALSE(mixEnabled) << c.what;
    EXPECT_FALSE(optionsShown) << c.what;
  }
}

TEST_F(SaveMixDlgTest, ANameWithForbiddenCharactersIsCleanedBeforeItShows) {
  // Each title holds a different forbidden character, and the record has no path, so the name can
  // only be made from the title.
  for (const char* title : {"Summer/Winter", "Trip: Rome", "Best*"}) {
    Own("", title);
    ui_test::ScriptedBox<CSaveMixDlg> dialog(&model_, CSaveMixDlg::kAlbumTemplate, nullptr);
    std::string name;
    dialog.onShown = [&](CSaveMixDlg& self) {
      name = Text(self.m_hWnd, CSaveMixDlg::kNameEdit);
      Click(self.m_hWnd, IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_FALSE(name.empty()) << title;
    // How a character is replaced is left open. The name must merely be non-empty and free of the
    // three characters used above.
    EXPECT_EQ(name.find_first_of("/:*"), std::string::npos) << title << " shows as " << name;
  }
}

TEST_F(SaveMixDlgTest, SavingOverAnAlbumAsksAndNoKeepsTheDialog) {
  Own(dir_.file("albums/Trip.alb"), "Trip");
  // The file only has to exist for the question to come up; its content plays no part.
  dir_.write("albums/Trip.alb", "old");
  ui_test::ScriptedBox<CSaveMixDlg> dialog(&model_, CSaveMixDlg::kAlbumTemplate, nullptr);
  int asked = 0;
  bool stillOpen = false;
  std::string artistAfterNo;
  dialog.onShown = [&](CSaveMixDlg& self) {
    ::SetDlgItemText(self.m_hWnd, CFileProperties::kArtist, "Ann");
    {
      // These answers end with the block, before the second set is made for the second click. Each
      // OK thus meets exactly one prepared answer: first No, then Yes.
      ModalAnswers answers({Answer(IDNO, &asked)});
      Click(self.m_hWnd, IDOK);
    }
    stillOpen = ::IsWindow(self.m_hWnd) && ::IsWindowVisible(self.m_hWnd);
    // Read after No and before the second OK, to show that the refusal did not reset what was
    // typed.
    artistAfterNo = Text(self.m_hWnd, CFileProperties::kArtist);
    ModalAnswers answers({Answer(IDYES, &asked)});
    Click(self.m_hWnd, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Both steps count into the same variable, so 2 means that the question came once per click and
  // that the earlier No was not remembered.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(artistAfterNo, "Ann");
  EXPECT_EQ(std::string(dialog.GetChosenPath().GetString()), platform::ToDrivePath(dir_.file("albums/Trip.alb")));
  EXPECT_STREQ(model_.GetOwnFile().GetArtist().GetString(), "Ann");
}

// The saved album holds what the boxes showed: the video setups with
// "Current video setup" (bit 0), the song setups with "tesso tables" (bits
// 1 and 2); the mix track stores nothing.
TEST_F(SaveMixDlgTest, TheSavedAlbumCarriesTheFlagsTheBoxesShow) {
  const struct {
    const char* what;
    bool clearVideo, clearTables;
    // Starting from 0x7, clearing the video box takes away bit 0 and leaves 0x6. Clearing the
    // tables box takes away bits 1 and 2 together and leaves 0x1.
    int flags;
    int notes;  // boxes shown on the way
  } cases[] = {
      {"both as found", false, false, 0x7, 0},
      {"without the video setups", true, false, 0x6, 0},
      {"without the tables: a note first", false, true, 0x1, 1},
  };
  int round = 0;
  for (const auto& c : cases) {
    // The model is shared by the rows, so the previous row's song has to go first; otherwise entry
    // 0 below would not be the new one.
    model_.Clear();
    CFileInfo* song = new CFileInfo;
    // The test holds its own reference while the song is inserted and gives it up afterwards. From
    // then on the song must not be used through this pointer.
    song->AddRef();
    song->SetPath(platform::ToDrivePath(dir_.file("albums/a.jpg")).c_str());
    song->SetType(27);
    model_.InsertMediaFile(song, 0, 0, nullptr);
    song->Release();
    model_.GetEntry(0)->SetSongData(std::vector<uint8_t>(16, 0));
    CFileInfo own;
    // Every row saves under a new name, Flags0 to Flags2. A repeated name would raise the
    // overwrite question, for which no answer is prepared here.
    const std::string path = dir_.file("albums/Flags" + std::to_string(round++) + ".alb");
    own.SetPath(platform::ToDrivePath(path).c_str());
    own.SetPlayFlags(CSetupPlaylist::kFlagOwnBlocks);
    model_.SetOwnFile(own, FALSE);
    ui_test::ScriptedBox<CSaveMixDlg> dialog(&model_, CSaveMixDlg::kAlbumTemplate, nullptr);
    int notes = 0;
    bool videoTicked = false, tablesTicked = false;
    dialog.onShown = [&](CSaveMixDlg& self) {
      // The ticks are read before any click, because a click toggles them. They show what the
      // dialog derived from the model on opening.
      videoTicked = self.IsDlgButtonChecked(CSaveMixDlg::kVideoSetup) == BST_CHECKED;
      tablesTicked = self.IsDlgButtonChecked(CSaveMixDlg::kTessoTables) == BST_CHECKED;
      if (c.clearVideo) Click(self.m_hWnd, CSaveMixDlg::kVideoSetup);
      if (c.clearTables) {
        // Only unticking the tables raises a note, and it does so within the click, so the answer
        // must already be in place. The other rows expect a count of 0.
        ModalAnswers answers({Answer(IDOK, &notes)});
        Click(self.m_hWnd, CSaveMixDlg::kTessoTables);
      }
      Click(self.m_hWnd, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
    EXPECT_TRUE(videoTicked) << c.what;
    EXPECT_TRUE(tablesTicked) << c.what;
    EXPECT_EQ(notes, c.notes) << c.what;
    // The album is written here, after the dialog has closed, from what OK left in the model. The
    // assertion stops the test early, since StoredFlags needs the finished file.
    ASSERT_TRUE(model_.SaveAlbum(dialog.GetChosenPath(), FALSE)) << c.what;
    EXPECT_EQ(StoredFlags(path), c.flags) << c.what;
  }
}

TEST_F(SaveMixDlgTest, TheLayoutFileFollowsTheTemplate) {
  // The layout name depends only on the template given to the constructor, so neither dialog has
  // to be opened.
  CSaveMixDlg album(&model_, CSaveMixDlg::kAlbumTemplate, nullptr);
  CSaveMixDlg playlist(&model_, CSaveMixDlg::kPlaylistTemplate, nullptr);
  EXPECT_STREQ(album.GetIniFileName(), "Dialogs\\SaveVuvoAlbum.ini");
  EXPECT_STREQ(playlist.GetIniFileName(), "Dialogs\\SavePlaylist.ini");
}

// A target that names no drive would be made below the folder the program
// was started in: it is refused with a message and the dialog stays open.
TEST_F(SaveMixDlgTest, ATargetThatIsNotAFullPathIsRefused) {
  Own(dir_.file("albums/Trip.alb"), "Trip");
  fs::create_directories(dir_.path() / "start");
  const fs::path started = fs::current_path();
  // The process moves into an empty folder, so that a target resolved against the current folder
  // would leave a visible trace there.
  fs::current_path(dir_.path() / "start");
  const std::string drive = platform::ToDrivePath(dir_.file("albums"));
  const struct {
    const char* what;
    std::string target;
  } rows[] = {
      {"a letter typed before the drive", "a" + drive},
      {"a folder name alone", "albums"},
      {"a folder below the current one", "new\\albums"},
      {"a folder of the current drive", "\\albums"},
      {"nothing", ""},
  };
  // One dialog serves all five rows. This works only because each refusal leaves it open for the
  // next target.
  ui_test::ScriptedBox<CSaveMixDlg> dialog(&model_, CSaveMixDlg::kAlbumTemplate, nullptr);
  std::vector<int> messages;
  std::vector<bool> open;
  dialog.onShown = [&](CSaveMixDlg& self) {
    for (const auto& row : rows) {
      // Counter and answers are new for each row, so a second message in one row cannot make up
      // for a missing one in another.
      int seen = 0;
      ::SetDlgItemText(self.m_hWnd, CSaveMixDlg::kPathEdit, row.target.c_str());
      {
        ModalAnswers answers({Answer(IDOK, &seen)});
        Click(self.m_hWnd, IDOK);
      }
      messages.push_back(seen);
      open.push_back(::IsWindow(self.m_hWnd) && ::IsWindowVisible(self.m_hWnd));
    }
    Click(self.m_hWnd, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Set back before the checks, so that later tests do not run inside the temporary folder
  // whatever the results are.
  fs::current_path(started);
  for (size_t i = 0; i < std::size(rows); ++i) {
    // at() throws if the handler stopped before the last row, instead of reading past the end.
    EXPECT_EQ(messages.at(i), 1) << rows[i].what;
    EXPECT_TRUE(open.at(i)) << rows[i].what;
  }
  EXPECT_TRUE(fs::is_empty(dir_.path() / "start")) << "nothing is made below the current folder";
  // The record names this album, but no file was created for it beforehand, so its absence shows
  // that no refused OK fell back to the old path.
  EXPECT_FALSE(fs::exists(dir_.path() / "albums/Trip.alb"));
}

}  // namespace
