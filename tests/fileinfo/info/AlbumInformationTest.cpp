// The album information command over a real album model, the real dialog,
// a real database and real MP3 files: OK keeps the edited tags as the
// album's own, and an artist ticked for "Replace in list" is written into
// every song's ID3 tag after "This change concerns %i files. Continue?",
// as is the tag whose "Replace" button is pressed; No and Cancel leave
// every file byte for byte as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileinfo/info/CAlbumOperations.h"
#include "fileinfo/info/CFileProperties.h"
#include "fileinfo/info/CPlaylistProperties.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/display/Display.h"
#include "platform/user/Controls.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/fileinfo/info/SilentMp3.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/ModalAnswers.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

// The album operations on the test's own album; the questions are answered
// by the test, the dialog by the user's steps.
class AlbumUnderTest : public CAlbumOperations {
 public:
  CSetupPlaylist album{CSetupPlaylist::kCurrentList};
  int answer = IDNO;
  std::vector<UINT> asked;

 protected:
  CSetupPlaylist* Album() override { return &album; }
  CWnd* Owner() override { return nullptr; }
  int Ask(UINT messageId, const CString& text, UINT flags) override {
    if ((flags & MB_YESNO) == MB_YESNO) {
      EXPECT_GE(text.Find(("concerns " + std::to_string(album.Count()) + " files").c_str()), 0) << text.GetString();
      asked.push_back(messageId);
      return answer;
    }
    ADD_FAILURE() << "unexpected message: " << text.GetString();
    return IDOK;
  }
};

std::string Bytes(const fs::path& file) { return lumira::test::TempDir::read(file.string()); }

class AlbumInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterId3v2TagFile();
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  }
  void TearDown() override {
    lumira::display::StopDisplay();
    SetId3v2TagFileFactory(nullptr);
  }
  mediadb::test::MediaDbTestEnv env_;
  playlisttest::AnsweringBox box_{IDNO};
};

TEST_F(AlbumInformationTest, TickedTagsGoIntoEverySongAfterTheQuestion) {
  const struct {
    const char* what;
    int songs;
    bool tickArtist;
    int button;      // how the dialog is left
    int answer;      // to the question
    std::vector<UINT> asked;
    bool written;    // every song carries the new artist; else none is touched
    bool albumKept;  // the album's own artist is the new one
  } cases[] = {
      {"nothing ticked: the album's own tag only", 2, false, IDOK, IDYES, {}, false, true},
      {"the artist ticked, Yes: every song", 2, true, IDOK, IDYES, {CAlbumOperations::kManyFilesQuestion}, true, true},
      {"the artist ticked, No: no song", 2, true, IDOK, IDNO, {CAlbumOperations::kManyFilesQuestion}, false, true},
      // Above forty songs no remembered answer may stand for the user's.
      {"forty-one songs ask every time", 41, true, IDOK, IDYES, {0}, true, true},
      {"Cancel keeps the album as it was", 2, true, IDCANCEL, IDYES, {}, false, false},
      {"Replace beside the artist hands it on", 2, false, CFileProperties::kReplaceArtist, IDYES,
       {CAlbumOperations::kManyFilesQuestion}, true, true},
      // The album has no neighbour: the arrows keep the edits.
      {">> keeps the album's tag", 2, false, CFilePropertiesBase::kNextFile, IDYES, {}, false, true},
  };
  int folder = 0;
  for (const auto& c : cases) {
    AlbumUnderTest operations;
    std::vector<fs::path> files;
    const std::string name = "Album" + std::to_string(++folder);
    for (int i = 0; i < c.songs; ++i) {
      const std::string relative = name + "/s" + std::to_string(100 + i) + ".mp3";
      const std::string path = env_.File("mnt/disk", "D:", relative, SilentMp3());
      files.push_back(env_.drives.Folder("mnt/disk/" + relative));
      auto* record = new CFileInfo;
      record->AddRef();
      env_.ReadFromDisk(path, record);
      operations.album.InsertMediaFile(record, operations.album.Count(), 0, nullptr);
      record->Release();
    }
    ASSERT_EQ(operations.album.Count(), c.songs) << c.what;
    operations.album.SetModified(FALSE);
    operations.answer = c.answer;
    {
      ModalAnswers user({[&](HWND dialog) {
        ::SetDlgItemText(dialog, CFileProperties::kArtist, "Ann Arbor");
        if (c.tickArtist) ::SendMessage(::GetDlgItem(dialog, CPlaylistProperties::kReplaceArtistBox), BM_CLICK, 0, 0);
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      }});
      operations.ShowAlbumInformation();
      EXPECT_EQ(user.answered, 1) << c.what << ": the dialog was shown";
    }
    EXPECT_EQ(operations.asked, c.asked) << c.what;
    EXPECT_EQ(operations.album.GetOwnFile().GetArtist() == CString("Ann Arbor"), c.albumKept) << c.what;
    EXPECT_EQ(operations.album.IsModified() != FALSE, c.albumKept) << c.what << ": the album is to be saved";
    for (const fs::path& file : files) {
      const std::string bytes = Bytes(file);
      if (c.written)
        EXPECT_NE(bytes.find("Ann Arbor"), std::string::npos) << c.what << ": " << file;
      else
        EXPECT_EQ(bytes, SilentMp3()) << c.what << ": " << file << " is left byte for byte";
    }
  }
}

}  // namespace
