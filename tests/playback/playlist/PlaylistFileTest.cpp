// The playlist and album file: what the model writes reads back equal, an
// outside walker reads its records where the format puts them, crafted
// files load as the format says, and a save that fails keeps the old file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/LayerChunks.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/records/PlayerFileRecord.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/playlist/CSongtempoParameter.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "platform/files/PathConversion.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace playlisttest;
using lumira::test::TempDir;
namespace pfr = PlayerFileRecord;

// Checks the playlist file from both sides. Lists built in memory are written and loaded again,
// and files assembled byte by byte from nested chunks are given to the loader. The helpers nest:
// records or parameters go into a LIST, and the lists go into a RIFF form, which is written to a
// temporary directory and loaded silently. Further tests break off a save or a load, by a file
// size limit or through the progress callback, and compare the bytes on disk before and after. The
// last one needs a running engine thread, because the album carries that engine's layers.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream opens at its end, so its position is the file size; a file that cannot be opened
  // gives an empty vector.
  std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream truncates an existing file and closes at the end of this statement, so
  // the bytes are written out before a caller loads the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The four-character kind is part of the chunk's data and counts in its size: a list with an empty
// body still states 4.
std::vector<uint8_t> List(const char* type, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> data(type, type + 4);
  data.insert(data.end(), body.begin(), body.end());
  std::vector<uint8_t> out;
  layerchunks::AppendChunk(out, "LIST", data.data(), data.size());
  return out;
}

// Puts "RIFF" at byte 0, the size at byte 4 and "MAKE" at byte 8; the tests that damage a form
// patch these offsets. The PROJ chunk always comes before the given chunks.
std::vector<uint8_t> Form(const std::vector<uint8_t>& chunks) {
  std::vector<uint8_t> body = {'M', 'A', 'K', 'E'};
  const uint8_t project[4] = {};
  layerchunks::AppendChunk(body, "PROJ", project, 4);
  body.insert(body.end(), chunks.begin(), chunks.end());
  std::vector<uint8_t> out;
  layerchunks::AppendChunk(out, "RIFF", body.data(), body.size());
  return out;
}

// The record is always built in full and `size` only cuts what is appended, so it must not exceed
// pfr::Size. Only the length in milliseconds is set; the length in samples stays zero for the
// loader to work out.
std::vector<uint8_t> Qzfi(const std::string& path, size_t size = pfr::Size) {
  std::vector<uint8_t> record(pfr::Size, 0);
  songslot::SetText(record.data(), pfr::FullPath, pfr::PathSize, path);
  songslot::SetInt(record.data(), pfr::Type, static_cast<int32_t>(GetFileTypeOfExtension(path.c_str())));
  songslot::SetInt(record.data(), pfr::LengthMs, 10000);
  std::vector<uint8_t> out;
  layerchunks::AppendChunk(out, "QZFI", record.data(), size);
  return out;
}

// Stores the duration twice: as whole seconds at byte 8 and as samples at byte 24. With
// `slidBytes` at 12 the chunk ends right after the seconds, so a reader has only those to go by.
// It must not exceed 32, the size of the buffer.
std::vector<uint8_t> Ples(int seconds, size_t slidBytes = 32) {
  uint8_t slid[32] = {};
  songslot::SetInt(slid, 8, seconds);
  songslot::SetInt64(slid, 24, static_cast<int64_t>(seconds) * 44100);
  std::vector<uint8_t> body;
  layerchunks::AppendChunk(body, "SLID", slid, slidBytes);
  return List("PLES", body);
}

// Returns the list even when loading fails, so that a test can check that it stayed empty; the
// outcome itself goes to `result` if one is given.
std::unique_ptr<CSetupPlaylist> Load(const std::string& linuxPath, int flags, BOOL* result = nullptr) {
  auto list = std::make_unique<CSetupPlaylist>(100);
  CFileInfo file;
  file.SetPath(platform::ToDrivePath(linuxPath).c_str());
  const BOOL loaded = list->LoadPlaylistFile(&file, flags | CSetupPlaylist::kSilent, nullptr, nullptr);
  if (result) *result = loaded;
  return list;
}

TEST(PlaylistFile, AnAlbumReadsBackAsItWasSaved) {
  TempDir dir;
  CSetupPlaylist list(100);
  Add(list, "C:\\m\\one.mp3", -1, 61000);
  Add(list, "C:\\m\\two.ogg", -1, 5000);
  Add(list, "C:\\p\\three.jpg");
  list.GetEntry(0)->GetFileInfo(TRUE)->SetTitle("One");
  list.GetEntry(0)->GetFileInfo(TRUE)->SetArtist("Band");
  // Markers count units of 100 ns: 1000000 is 0.1 s, or 4410 samples at 44100 Hz, and 20000000 is
  // 2 s, or 88200 samples. The walker's listing below expects these sample counts.
  list.GetEntry(0)->GetFileInfo(TRUE)->SetInMarker(1000000);
  list.GetEntry(0)->GetFileInfo(TRUE)->SetOutMarker(20000000);
  CSlideshowParameter slide;
  slide.DurationInSamples = 441000;
  slide.FadeTime = 700;
  list.GetEntry(2)->SetSlideshowParameter(&slide);
  CSongtempoParameter tempo;
  tempo.Value1 = 7;
  tempo.Value2 = -3;
  list.GetEntry(1)->SetTempoParameter(&tempo);
  list.GetEntry(1)->EffectBlock(1).block[effectblock::kLayerFlags] = 0x802;
  list.GetEntry(1)->EffectBlock(1).SetLayerKind(songslot::kKindVideo);
  CTessoSetup song;
  song.ResetToEmptySong(1, 1);
  std::vector<uint8_t> songList;
  ASSERT_TRUE(song.WriteSongList(songList));
  // Only the first entry gets a song, so the check that the second has none after loading shows
  // that songs return to their own entries.
  list.GetEntry(0)->SetSongData(songList);
  list.SetCrossfadeTime(1500);
  list.SetRepeat(TRUE);
  list.SetStorageFlags(4);
  const std::string path = dir.file("trip.alb");
  ASSERT_TRUE(list.WritePlaylistFile(platform::ToDrivePath(path).c_str()));

  auto back = Load(path, CSetupPlaylist::kReadAll);
  ASSERT_EQ(back->Count(), 3);
  EXPECT_TRUE(back->IsLoaded());
  EXPECT_FALSE(back->IsModified());
  EXPECT_EQ(back->GetCrossfadeTime(), 1500);
  EXPECT_TRUE(back->GetRepeat());
  EXPECT_EQ(back->GetStorageFlags(), 4);
  for (int i = 0; i < 3; ++i) {
    CFileInfo* a = list.GetEntry(i)->GetFileInfo(TRUE);
    CFileInfo* b = back->GetEntry(i)->GetFileInfo(TRUE);
    EXPECT_STREQ(a->GetPath(), b->GetPath());
    EXPECT_EQ(a->GetType(), b->GetType());
    EXPECT_EQ(a->GetLengthMs(), b->GetLengthMs()) << i;
    EXPECT_EQ(back->GetEntry(i)->m_fileNumber, i);
  }
  EXPECT_STREQ(back->GetEntry(0)->GetFileInfo(TRUE)->GetTitle(), "One");
  EXPECT_EQ(back->GetEntry(2)->GetSlideshowParameter()->DurationInSamples, 441000);
  EXPECT_EQ(back->GetEntry(2)->GetSlideshowParameter()->FadeTime, 700);
  EXPECT_EQ(back->GetEntry(1)->GetTempoParameter()->Value1, 7);
  EXPECT_EQ(back->GetEntry(1)->GetTempoParameter()->Value2, -3);
  ASSERT_NE(back->GetEntry(1)->PeekEffectBlock(1), nullptr);
  EXPECT_EQ(back->GetEntry(1)->PeekEffectBlock(1)->block[effectblock::kLayerFlags], 0x802);
  ASSERT_NE(back->GetEntry(0)->GetSongData(), nullptr);
  EXPECT_EQ(back->GetEntry(1)->GetSongData(), nullptr);
  // Saving what was read writes the same file again.
  const auto first = ReadBytes(path);
  ASSERT_TRUE(back->WritePlaylistFile(platform::ToDrivePath(path).c_str()));
  const auto second = ReadBytes(path);
  // The second and third saves must agree byte for byte; the first is compared with the second by
  // size only.
  ASSERT_TRUE(Load(path, CSetupPlaylist::kReadAll)->WritePlaylistFile(platform::ToDrivePath(path).c_str()));
  EXPECT_EQ(ReadBytes(path), second);
  EXPECT_EQ(first.size(), second.size());

  // Without the flag the effect blocks and songs stay out.
  auto plain = Load(path, 0);
  EXPECT_EQ(plain->GetEntry(0)->GetSongData(), nullptr);
  EXPECT_EQ(plain->GetEntry(1)->PeekEffectBlock(1), nullptr);

  // The walker does not share the model's code, so it can notice a layout error that writer and
  // reader have in common. Without python3 this part is passed over and the test still succeeds.
  if (lumira::test::HaveProgram("python3")) {
    int code = -1;
    const std::string listing = lumira::test::RunProgram({"python3", LUMIRA_ALBUM_WALKER, path}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(listing.find("RIFF MAKE\n  PROJ 4\n  LIST RVFI\n    QZFI 1328\n"), std::string::npos) << listing;
    // The length is 61000 ms times 44.1, which gives 2690100 samples.
    EXPECT_NE(listing.find("tempo=120.0 in=4410 out=88200 length=2690100 text=Band - One"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("    RVFM 1328\n    RVPL 20\n  LIST RVPE\n    LIST PLES\n      SLID 32\n      STPO 8\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("  LIST RVKS\n    LIST STUP\n"), std::string::npos) << listing;
  }
}

TEST(PlaylistFile, CraftedFilesLoadAsTheFormatSays) {
  TempDir dir;
  {
    // A short record: zeros and tempo 120 beyond its end.
    const std::string path = dir.file("short.plr");
    WriteBytes(path, Form(List("RVFI", Qzfi("C:\\m\\a.mp3", 992))));
    auto list = Load(path, 0);
    ASSERT_EQ(list->Count(), 1);
    uint8_t record[pfr::Size];
    list->GetEntry(0)->GetFileInfo(TRUE)->ExportPlayerRecord(record);
    EXPECT_EQ(songslot::GetDouble(record, pfr::Tempo), 120.0);
    // The crafted record holds no sample count, so this one comes from its milliseconds: 10000 ms
    // at 44100 Hz is 441000.
    EXPECT_EQ(songslot::GetInt64(record, pfr::LengthSamples), 441000);
    EXPECT_EQ(list->GetEntry(0)->GetFileInfo(TRUE)->GetLengthMs(), 10000);
  }
  {
    const std::string path = dir.file("empty.plr");
    // A list without records is still a valid file: it counts as loaded with no entries, unlike
    // the malformed forms further down.
    WriteBytes(path, Form(List("RVFI", {})));
    auto list = Load(path, 0);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(list->IsLoaded());
  }
  {
    // The refused first record leaves its parameters unmatched; the others
    // still find theirs by file number. A 12-byte "SLID" counts seconds.
    std::vector<uint8_t> records = Qzfi("C:\\m\\refused.xyz");
    for (const char* name : {"C:\\m\\b.mp3", "C:\\m\\c.mp3"}) {
      const auto chunk = Qzfi(name);
      records.insert(records.end(), chunk.begin(), chunk.end());
    }
    // The durations 1, 2 and 3 s tell the records apart. Matching by position in the loaded list
    // would give the two remaining entries 1 and 2 s instead of 2 and 3 s.
    std::vector<uint8_t> parameters = Ples(1);
    for (const auto& chunk : {Ples(2), Ples(3, 12)}) parameters.insert(parameters.end(), chunk.begin(), chunk.end());
    auto chunks = List("RVFI", records);
    const auto rvpe = List("RVPE", parameters);
    chunks.insert(chunks.end(), rvpe.begin(), rvpe.end());
    const std::string path = dir.file("refused.plr");
    WriteBytes(path, Form(chunks));
    auto list = Load(path, 0);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetEntry(0)->GetSlideshowParameter()->DurationInSamples, 2 * 44100);
    EXPECT_EQ(list->GetEntry(1)->GetSlideshowParameter()->DurationInSamples, 3 * 44100);
  }
  {
    // Not a "MAKE" form, a truncated form, forms whose stated sizes leave
    // no room for their own kind (which read on past the file), and
    // nothing at all.
    std::vector<uint8_t> other = Form(List("RVFI", Qzfi("C:\\m\\a.mp3")));
    std::memcpy(other.data() + 8, "WAVE", 4);
    std::vector<uint8_t> cut = Form(List("RVFI", Qzfi("C:\\m\\a.mp3")));
    // Cuts into the single record, which is longer than 600 bytes, while the sizes in the headers
    // still state the full length.
    cut.resize(cut.size() - 600);
    std::vector<uint8_t> sizeZero = Form(List("RVFI", Qzfi("C:\\m\\a.mp3")));
    songslot::SetInt(sizeZero.data(), 4, 0);
    std::vector<uint8_t> sizeThree = sizeZero;
    // Three is one byte less than the four-character kind needs.
    songslot::SetInt(sizeThree.data(), 4, 3);
    for (const auto& bytes : {other, cut, sizeZero, sizeThree, std::vector<uint8_t>{}}) {
      const std::string path = dir.file("bad.plr");
      WriteBytes(path, bytes);
      // Starts as TRUE, so the FALSE expected below has to come from the loader.
      BOOL loaded = TRUE;
      auto list = Load(path, 0, &loaded);
      EXPECT_EQ(list->Count(), 0);
      EXPECT_FALSE(loaded);
    }
  }
}

TEST(PlaylistFile, AFailedSaveKeepsTheOldAlbum) {
  TempDir dir;
  CSetupPlaylist list(100);
  // Twenty entries with a record of 1328 bytes each need over 26000 bytes, far more than the 4096
  // allowed below, so the save has to fail partway.
  for (int i = 0; i < 20; ++i) Add(list, "C:\\m\\" + std::to_string(i) + ".mp3", -1, 1000);
  const std::string path = dir.file("keep.alb");
  WriteBytes(path, {'o', 'l', 'd'});
  const auto before = ReadBytes(path);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default this signal ends the process when a write passes the limit; ignored, it lets the
  // write fail with an error that the save can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  AnsweringBox box(IDOK);
  const BOOL result = list.SaveAlbum(platform::ToDrivePath(path).c_str(), FALSE);
  // The limit and the signal handler are put back before the checks, so a failed expectation
  // cannot leave them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(result);
  EXPECT_EQ(ReadBytes(path), before);
  // The changes are still unsaved, so the list must go on saying so.
  EXPECT_TRUE(list.IsModified());
}

// Lets `steps` positions pass, then cancels.
class CancellingProgress : public CUserInterfaceCallback {
 public:
  explicit CancellingProgress(int steps) : m_steps(steps) {}
  void SetPosition(int) override {}
  // Counts calls and ignores the position passed in. Continue() turns false once the count reaches
  // `m_steps`: with 100, the hundredth call is the last before the cancel.
  HRESULT SetPos(int) override {
    ++positions;
    return S_OK;
  }
  BOOL Continue() override { return positions < m_steps; }
  int positions = 0;

 private:
  int m_steps;
};

// Slow, about 35 s on two processors under the sanitizers: ten thousand entries are saved and
// loaded whole, so that a cancel can land in the middle.
TEST(PlaylistFile, ALongSaveOrLoadCanBeCancelled) {
  TempDir dir;
  CSetupPlaylist list(100);
  for (int i = 0; i < 10000; ++i) Add(list, "C:\\m\\" + std::to_string(i) + ".mp3", -1, 1000);
  const std::string path = dir.file("big.alb");
  // A limit far above ten thousand never cancels, so this run shows that saving reports one
  // position per entry.
  CancellingProgress whole(1 << 30);
  ASSERT_TRUE(list.WritePlaylistFile(platform::ToDrivePath(path).c_str(), &whole));
  EXPECT_EQ(whole.positions, 10000);
  const auto saved = ReadBytes(path);
  CancellingProgress early(100);
  EXPECT_FALSE(list.WritePlaylistFile(platform::ToDrivePath(path).c_str(), &early));
  // A cancelled save must leave the earlier album untouched, byte for byte.
  EXPECT_EQ(ReadBytes(path), saved);

  CFileInfo file;
  file.SetPath(platform::ToDrivePath(path).c_str());
  CSetupPlaylist back(100);
  CancellingProgress load(50);
  const int flags = CSetupPlaylist::kShowProgress | CSetupPlaylist::kSilent;
  EXPECT_FALSE(back.LoadPlaylistFile(&file, flags, nullptr, &load));
  // The cancel comes after about fifty positions, yet no partly read entries may remain. The same
  // list object then loads the whole file.
  EXPECT_EQ(back.Count(), 0);
  CancellingProgress all(1 << 30);
  EXPECT_TRUE(back.LoadPlaylistFile(&file, flags, nullptr, &all));
  EXPECT_EQ(back.Count(), 10000);
}

TEST(PlaylistFile, AReadOnlyAlbumLoadsAndStaysReadOnly) {
  TempDir dir;
  CSetupPlaylist list(100);
  Add(list, "C:\\m\\a.mp3", -1, 1000);
  const std::string path = dir.file("locked.alb");
  ASSERT_TRUE(list.WritePlaylistFile(platform::ToDrivePath(path).c_str()));
  // Takes away write permission, so loading has to manage with read access; the last check shows
  // that it did not change the permissions either.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  auto back = Load(path, 0);
  EXPECT_EQ(back->Count(), 1);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

// With the stored-setups flag an album keeps the rendering engine's two
// video layers; reading it hands them back to the engine, which shows them
// in the playlist mode from its next frame on.
TEST(PlaylistFile, AnAlbumKeepsTheEnginesVideoSetupsAndHandsThemBack) {
  TempDir dir;
  CVideoEngineThread engineThread;
  ASSERT_TRUE(engineThread.Start());
  ASSERT_TRUE(engineThread.WaitUntilReady(10000));
  // The engine pointer is dereferenced on the next line, so the test waits until it is set.
  ASSERT_TRUE(lumira::test::WaitUntil([] { return CVideoEngineThread::GetEngine() != nullptr; }));
  CVideoEngine& engine = *CVideoEngineThread::GetEngine();
  CEffectSetupRecord& shown = *engine.GetOwnArrangement().GetVideoSetup(16);
  shown.SetLayerKind(CEffectSetupRecord::kVideoLayerInUse);
  shown.block[effectblock::kVisualRenderer] = 4;
  CSetupPlaylist list(100);
  Add(list, "C:\\m\\one.mp3", -1, 61000);
  list.SetStorageFlags(1);
  const std::string path = dir.file("setups.alb");
  ASSERT_TRUE(list.WritePlaylistFile(platform::ToDrivePath(path).c_str()));

  // Changes the live layer after the save, so the 4 found at the end can only have come back from
  // the file.
  shown.block[effectblock::kVisualRenderer] = 2;
  auto back = Load(path, CSetupPlaylist::kReadAll);
  ASSERT_EQ(back->Count(), 1);
  // Loading alone must not switch the mode; that happens in RenderFrame below.
  EXPECT_EQ(engine.GetSourceMode(), CSetupList::kVisualizer) << "taken by the next frame";
  // Each buffer has room for 64 by 48 pixels of three bytes, 9216 in all, plus 40 bytes.
  std::vector<BYTE> a(40 + 64 * 3 * 48), b = a;
  engine.SetRedraw();
  engine.RenderFrame(nullptr, 64, 48, a.data(), b.data(), 1, nullptr);
  EXPECT_EQ(engine.GetSourceMode(), CSetupList::kPlaylist);
  EXPECT_EQ(engine.GetOwnArrangement().GetVideoSetup(16)->block[effectblock::kVisualRenderer], 4);
  // Stopped only after the last use of `engine`, which refers to the thread's own object.
  engineThread.Stop();
}

}  // namespace
