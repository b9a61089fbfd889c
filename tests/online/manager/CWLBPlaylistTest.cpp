// The set of media handed to the online service, checked for the service:
// the print services take no audio (each refusal told), nothing but audio,
// video and pictures goes anywhere, and a file of 20 MiB or more for the
// album goes only when the user agrees; sizes read as the question shows
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "online/manager/CWLBPlaylist.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class WLBPlaylist : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  static void TearDownTestSuite() { lumira::display::StopDisplay(); }
  // A file of `size` bytes that takes no room.
  std::string Sized(const char* name, uintmax_t size) {
    const std::string path = dir_.write(name, "");
    fs::resize_file(path, size);
    return path;
  }
  static std::vector<std::string> Names(const CWLBPlaylist& playlist) {
    std::vector<std::string> names;
    for (const std::string& path : playlist.Paths()) names.push_back(fs::path(path).filename().string());
    return names;
  }
  lumira::test::TempDir dir_;
};

TEST_F(WLBPlaylist, KeepsWhatTheServiceTakes) {
  const std::vector<std::string> files = {Sized("a.jpg", 10), Sized("song.mp3", 10), Sized("clip.avi", 10),
                                          Sized("notes.txt", 10), Sized("b.png", 10)};
  const struct Case {
    const char* what;
    bool otherService;
    std::vector<std::string> kept;
    size_t told;
  } cases[] = {
      {"the album", false, {"a.jpg", "song.mp3", "clip.avi", "b.png"}, 0},
      {"prints and books", true, {"a.jpg", "clip.avi", "b.png"}, 1},
  };
  for (const Case& c : cases) {
    CWLBPlaylist playlist(files);
    std::vector<std::string> texts;
    std::vector<lumira::test::ModalAnswers::Step> steps;
    for (size_t i = 0; i < c.told; ++i) steps.push_back(lumira::test::ModalAnswers::Box(IDOK, &texts));
    {
      lumira::test::ModalAnswers answers(steps);
      playlist.CheckFilesForService(c.otherService, true, nullptr);
    }
    EXPECT_EQ(Names(playlist), c.kept) << c.what;
    EXPECT_EQ(texts.size(), c.told) << c.what;
  }
  // Without messages the audio goes quietly.
  CWLBPlaylist quiet(files);
  quiet.CheckFilesForService(true, false, nullptr);
  EXPECT_EQ(quiet.GetEntryCount(), 3u);
}

TEST_F(WLBPlaylist, AsksBeforeALargeFileGoesToTheAlbum) {
  const std::string large = Sized("large.jpg", CWLBPlaylist::kLargeFile);
  const std::string below = Sized("below.jpg", CWLBPlaylist::kLargeFile - 1);
  const struct Case {
    const char* what;
    bool album;
    int answer;  // 0: no question is expected
    std::vector<std::string> kept;
  } cases[] = {
      {"Yes keeps it", true, IDYES, {"large.jpg", "below.jpg"}},
      {"No drops it", true, IDNO, {"below.jpg"}},
      {"prints do not ask", false, 0, {"large.jpg", "below.jpg"}},
  };
  for (const Case& c : cases) {
    CWLBPlaylist playlist({large, below});
    if (c.album) playlist.SetAlbumUpload();
    std::vector<std::string> texts;
    {
      lumira::test::ModalAnswers answers(c.answer ? std::vector<lumira::test::ModalAnswers::Step>{
                                                        lumira::test::ModalAnswers::Box(c.answer, &texts)}
                                                  : std::vector<lumira::test::ModalAnswers::Step>{});
      playlist.CheckFilesForService(false, true, nullptr);
    }
    EXPECT_EQ(Names(playlist), c.kept) << c.what;
    EXPECT_EQ(texts.size(), c.answer ? 1u : 0u) << c.what << ": one question, for the large file only";
  }
}

TEST_F(WLBPlaylist, SizesReadAsTheQuestionShowsThem) {
  const struct Case {
    uint64_t value;
    const char* text;
  } cases[] = {
      {0, "0.00 Bytes"},
      {1024, "1024.00 Bytes"},
      {1025, "1.00 kBytes"},
      {1536, "1.50 kBytes"},
      {CWLBPlaylist::kLargeFile, "20.00 MBytes"},
      {5ull << 30, "5.00 GBytes"},
      {UINT64_MAX, "15.99 EBytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(CWLBPlaylist::FormatByteSize(c.value), c.text) << c.value;
}

}  // namespace

namespace {

// What the service is told the selection holds: one song beside pictures
// is a slideshow's music and keeps them pictures.
TEST(WLBPlaylistContent, TellsWhatKindsTheSelectionHolds) {
  const struct Case {
    std::vector<std::string> files;
    int kind;
  } cases[] = {
      {{"a.jpg", "b.png"}, 1},
      {{"a.jpg", "song.mp3"}, 1},
      {{"a.jpg", "song.mp3", "other.wav"}, 8},
      {{"clip.avi"}, 2},
      {{"a.jpg", "clip.avi"}, 8},
      {{"song.mp3", "other.flac"}, 4},
      {{"clip.avi", "song.mp3"}, 8},
      {{"notes.txt"}, 0},
  };
  for (const Case& c : cases) {
    CWLBPlaylist playlist(c.files);
    EXPECT_EQ(playlist.ContentKind(), c.kind) << c.files.size() << " files, first " << c.files.front();
    EXPECT_EQ(playlist.ContentKind(), c.kind) << "asked again";
  }
}

}  // namespace
