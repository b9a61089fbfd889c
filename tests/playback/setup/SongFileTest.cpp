// The song file: what SaveSong writes reads back through LoadSong, older
// forms (track records of the engine's layout, tempo in the file record)
// load as they did, and bad files are refused or bounded.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/setup/CEffectBlockReader.h"
#include "engine/setup/LayerChunks.h"
#include "engine/setup/SongEnvelope.h"
#include "foundation/records/PlayerFileRecord.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using namespace songslot;
namespace pfr = PlayerFileRecord;
using lumira::test::TempDir;

// The song calls take drive paths, while ReadBytes and WriteBytes open dir.file() directly, so
// each test names the same file in two forms.
std::string Drive(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

// A file that can't be opened gives an empty vector rather than an error, so tests assert that the
// save succeeded before they compare bytes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A song with something in every part the file stores.
void FillSong(CTessoSetup& setup) {
  // Starts from an empty song, so that everything the comparisons find beyond the defaults was put
  // there below.
  setup.ResetToEmptySong(1, 1);
  uint8_t record[pfr::Size] = {};
  SetText(record, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\loop.wav");
  SetText(record, pfr::DisplayName, pfr::PathSize, "loop");
  // ASSERT_EQ returns from the enclosing function, which is why this helper is void; a failure
  // ends the filling, not the calling test.
  ASSERT_EQ(setup.LoadSlotFile(4, record, 0, FALSE), 1);
  // 16384 is in the playing scale, and the file stores it as -1499, so this value also exercises
  // the conversion of volumes.
  setup.GetVideoSetup(4)->audio[kAudioVolume] = 16384;
  setup.GetVideoSetup(4)->audio[kAudioPan] = 250;
  CEffectSetupRecord& video = *setup.GetVideoSetup(CTessoSetup::kVideoSlot1);
  video.SetLayerKind(kKindVideo);
  SetInt(video.header, kUsed, 1);
  video.block[effectblock::kLayerFlags] = 0x100802;
  SetText(video.fileRecord, pfr::PhysicalPath, pfr::PathSize, "C:\\Videos\\clip.avi");
  SetText(setup.GetSongHeader(), pfr::DisplayName, pfr::PathSize, "My Song");
  // The tempo stands in two header fields and in the sequencer. All three get 98.5, so the song
  // agrees with itself before it is saved.
  SetDouble(const_cast<uint8_t*>(setup.GetHeaderBlock()), kHeaderTempo, 98.5);
  SetDouble(const_cast<uint8_t*>(setup.GetHeaderBlock()), kHeaderBaseTempo, 98.5);
  setup.GetSequencer()->SetTempo(98.5);
  TMidiEvent event;
  event.bar = 2;
  event.beat = 1;
  event.message = 0x7F3C90;
  setup.GetSequencer()->AddEvent(event);
}

// Gives the ids in file order, or none when the bytes hold no song list. The position starts at 0
// and NextChunk carries it from chunk to chunk.
std::vector<std::string> ChunkIds(const std::vector<uint8_t>& file) {
  const uint8_t* list = nullptr;
  size_t size = 0;
  std::vector<std::string> ids;
  if (!songenvelope::FindSongList(file.data(), file.size(), list, size)) return ids;
  size_t position = 0;
  layerchunks::Chunk chunk;
  while (layerchunks::NextChunk(list, size, position, chunk)) ids.emplace_back(chunk.id);
  return ids;
}

TEST(SongFile, SavedSongLoadsBackEqual) {
  TempDir dir;
  CTessoSetup saved;
  FillSong(saved);
  ASSERT_EQ(saved.SaveSong(Drive(dir, "song.vis").c_str()), 1);
  EXPECT_FALSE(saved.IsModified());
  // The song's own volume stays in the playing scale.
  EXPECT_EQ(saved.GetVideoSetup(4)->audio[kAudioVolume], 16384);

  // The target is reset with the same arguments as the saved song, so fields the file doesn't
  // carry begin equal in both.
  CTessoSetup loaded;
  loaded.ResetToEmptySong(1, 1);
  ASSERT_EQ(loaded.LoadSong(Drive(dir, "song.vis").c_str(), 0, 23), 1);
  for (int slot = 0; slot < CTessoSetup::kSlots; ++slot) {
    SCOPED_TRACE(slot);
    const CEffectSetupRecord& a = *saved.GetVideoSetup(slot);
    const CEffectSetupRecord& b = *loaded.GetVideoSetup(slot);
    EXPECT_EQ(std::memcmp(a.header, b.header, sizeof a.header), 0);
    EXPECT_EQ(std::memcmp(a.fileRecord, b.fileRecord, sizeof a.fileRecord), 0);
    std::vector<uint8_t> blockA, blockB;
    // The effect blocks are compared in their written form, so what counts is what
    // WriteEffectBlock puts out, not the bytes in memory.
    effectblock::WriteEffectBlock(a.block, blockA);
    effectblock::WriteEffectBlock(b.block, blockB);
    EXPECT_EQ(blockA, blockB);
    // Word 0 is not compared, and the volume is left to the tolerance check below, because the
    // file scale is coarser than the playing scale.
    for (size_t word = 1; word < CEffectSetupRecord::kAudioWords; ++word)
      if (word != kAudioVolume) EXPECT_EQ(a.audio[word], b.audio[word]) << word;
  }
  // A stored volume covers a band of about 11 values.
  EXPECT_NEAR(loaded.GetVideoSetup(4)->audio[kAudioVolume], 16384, 11);
  EXPECT_EQ(loaded.GetVideoSetup(4)->audio[kAudioPan], 250);
  for (int track = 0; track < CTessoSetup::kTracks; ++track)
    EXPECT_EQ(std::memcmp(saved.GetTrackRecord(track), loaded.GetTrackRecord(track), kTrackBytes), 0);
  EXPECT_EQ(std::memcmp(saved.GetHeaderBlock(), loaded.GetHeaderBlock(), kHeaderBytes), 0);
  EXPECT_EQ(loaded.GetSongName(), "My Song");
  EXPECT_DOUBLE_EQ(loaded.GetTempo(), 98.5);
  ASSERT_EQ(loaded.GetSequencer()->GetEventCount(), 1);
  EXPECT_EQ(loaded.GetSequencer()->GetEvents()[0].message, 0x7F3C90);
  EXPECT_EQ(loaded.GetSequencer()->GetEvents()[0].bar, 2);
  EXPECT_FALSE(loaded.IsModified());

  // Saving the loaded song again stores the same bytes.
  ASSERT_EQ(loaded.SaveSong(Drive(dir, "again.vis").c_str()), 1);
  // The loaded volume may differ from 16384 by up to 11, yet it must convert to the same stored
  // step, or repeated saving would make a song drift. The two files have different names, so equal
  // bytes also show that the name isn't stored.
  EXPECT_EQ(ReadBytes(dir.file("song.vis")), ReadBytes(dir.file("again.vis")));
}

TEST(SongFile, VolumesConvertToTheFileScaleAndBack) {
  struct Row {
    int32_t volume, stored;
  };
  // The rows fit (volume - 32767) * 3000 / 32767 cut towards zero: for 16384 that is -1499.95,
  // stored as -1499. About 32767 / 3000 = 10.9 playing values share one stored step, hence the
  // tolerance of 11.
  const Row rows[] = {{32767, 0}, {16384, -1499}, {1, -2999}, {3277, -2699}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.volume);
    EXPECT_EQ(CTessoSetup::VolumeToFile(row.volume), row.stored);
    const int32_t back = CTessoSetup::VolumeFromFile(row.stored);
    // The way back need not hit the same playing value, but it must land on the same stored step.
    EXPECT_EQ(CTessoSetup::VolumeToFile(back), row.stored);
    EXPECT_NEAR(back, row.volume, 11);
  }
  // Full volume has to come back exactly; the tolerance above would let it sink a little.
  EXPECT_EQ(CTessoSetup::VolumeFromFile(0), 32767);
}

TEST(SongFile, ChunksOfTheFile) {
  TempDir dir;
  CTessoSetup setup;
  FillSong(setup);
  ASSERT_EQ(setup.SaveSong(Drive(dir, "song.vis").c_str()), 1);
  const std::vector<std::string> ids = ChunkIds(ReadBytes(dir.file("song.vis")));
  std::vector<std::string> expected;
  // The four chunks of a slot stay together, slot after slot, then come the tracks and last the
  // four chunks of the song: 24 * 4 + 9 + 4 = 109 ids. A change of order or count fails here.
  for (int slot = 0; slot < 24; ++slot) expected.insert(expected.end(), {"SPLT", "AVII", "WAVI", "QZFI"});
  for (int track = 0; track < 9; ++track) expected.push_back("MTRK");
  expected.insert(expected.end(), {"STNF", "STFI", "MKSG", "MKBU"});
  EXPECT_EQ(ids, expected);

  // The outside programs are optional, and their checks are skipped where they aren't installed.
  // rfind with position 0 tests for a prefix.
  if (lumira::test::HaveProgram("file")) {
    const std::string kind = lumira::test::RunProgram({"file", "-b", dir.file("song.vis")});
    EXPECT_EQ(kind.rfind("RIFF (little-endian) data", 0), 0u) << kind;
  }
  // The script reads the file without the engine's own chunk code, so an error shared by SaveSong
  // and ChunkIds would still show. Its listing also pins the chunk sizes, which the ids above
  // leave open.
  if (lumira::test::HaveProgram("python3")) {
    const std::string walker = LUMIRA_SONG_WALKER;
    int code = -1;
    const std::string listing = lumira::test::RunProgram({"python3", walker, dir.file("song.vis")}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(listing.rfind("RIFF MAKE\n  PROJ 4\n  LIST STUP\n    SPLT 644\n    AVII 1504\n    WAVI 84\n    QZFI 1328\n", 0),
              0u)
        << listing;
    EXPECT_NE(listing.find("    MTRK 32\n    STNF 64\n    STFI 1328\n    MKSG 32\n    MKBU 12\n"), std::string::npos)
        << listing;
  }
}

TEST(SongFile, AFailedSaveLeavesTheOldFile) {
  TempDir dir;
  CTessoSetup setup;
  FillSong(setup);
  ASSERT_EQ(setup.SaveSong(Drive(dir, "song.vis").c_str()), 1);
  const std::vector<uint8_t> before = ReadBytes(dir.file("song.vis"));
  // The new name makes the second save differ from the first, so unchanged bytes mean that the old
  // file was really left alone.
  SetText(setup.GetSongHeader(), pfr::DisplayName, pfr::PathSize, "Changed");
  // A file-size limit below the song's size makes the write fail, as a full
  // disk would.
  rlimit old{};
  // The limit holds for the whole process, so the old one is kept to be put back.
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that SaveSong can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
  // without privileges. The slot chunks alone take 24 * 3560 = 85440 bytes, far more than 4096.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = setup.SaveSong(Drive(dir, "song.vis").c_str());
  // Limit and signal handler are restored before the expectations, so that neither the reports nor
  // later tests run under them.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(dir.file("song.vis")), before);
  EXPECT_EQ(setup.SaveSong("Q:\\no\\such\\folder\\song.vis"), 0);
}

// Builds a song file from list chunks.
std::vector<uint8_t> SongFileOf(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks) {
  // The chunks keep the order given, which is the order the loader meets them in. Without chunks
  // the result is still a song file, with an empty list.
  std::vector<uint8_t> list;
  for (const auto& [id, data] : chunks) layerchunks::AppendChunk(list, id.c_str(), data.data(), data.size());
  return songenvelope::Wrap(list);
}

TEST(SongFile, OlderTrackRecordsFillTheTracks) {
  TempDir dir;
  std::vector<uint8_t> old(160, 0);
  SetInt(old.data(), kOldTrackVolume, 20000);
  SetInt(old.data(), kOldTrackPan, 40);
  SetInt(old.data(), kOldTrackGain, 9000);
  SetInt(old.data(), kOldTrackFilters, 77);
  // Both chunks hold the same bytes, so the different indexes expected below can only come from
  // the order of the chunks.
  WriteBytes(dir.file("old.vis"), SongFileOf({{"TRCK", old}, {"TRCK", old}}));
  CTessoSetup setup;
  ASSERT_EQ(setup.LoadSong(Drive(dir, "old.vis").c_str(), 0, 23), 1);
  for (int track : {0, 1}) {
    const uint8_t* record = setup.GetTrackRecord(track);
    EXPECT_EQ(GetInt(record, kTrackIndex), track);
    EXPECT_EQ(GetInt(record, kTrackVolume), 20000);
    EXPECT_EQ(GetInt(record, kTrackPan), 40);
    EXPECT_EQ(GetInt(record, kTrackGain), 9000);
    EXPECT_EQ(GetInt(record, kTrackFilters), 77);
  }
  // The file has no third track record, so track 2 stays at full volume.
  EXPECT_EQ(GetInt(setup.GetTrackRecord(2), kTrackVolume), 32767);
}

TEST(SongFile, AnOldHeaderTakesTheTempoFromTheSongRecord) {
  TempDir dir;
  std::vector<uint8_t> header(64, 0);  // flag 0x01 clear
  std::vector<uint8_t> record(pfr::Size, 0);
  SetDouble(record.data(), pfr::Tempo, 140.0);
  // The header comes before the song record, so the tempo turns up only after the header has been
  // read. It has to fill both the tempo and the base tempo.
  WriteBytes(dir.file("old.vis"), SongFileOf({{"STNF", header}, {"STFI", record}}));
  CTessoSetup setup;
  ASSERT_EQ(setup.LoadSong(Drive(dir, "old.vis").c_str(), 0, 23), 1);
  EXPECT_DOUBLE_EQ(setup.GetTempo(), 140.0);
  EXPECT_DOUBLE_EQ(setup.GetBaseTempo(), 140.0);
}

TEST(SongFile, LoadingTheVideoSlotsLeavesTheRestOfTheSong) {
  TempDir dir;
  CTessoSetup source;
  FillSong(source);
  ASSERT_EQ(source.SaveSong(Drive(dir, "song.vis").c_str()), 1);

  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  uint8_t record[pfr::Size] = {};
  // The file has loop.wav in slot 4, and this song has mine.wav there, so a load that strays
  // outside its slots would be seen.
  SetText(record, pfr::PhysicalPath, pfr::PathSize, "C:\\Music\\mine.wav");
  ASSERT_EQ(setup.LoadSlotFile(4, record, 0, FALSE), 1);
  TMidiEvent event;
  event.message = 0x90;
  setup.GetSequencer()->AddEvent(event);
  // The last two arguments are the first and last slot to load, both included. This is a partial
  // load, while the other tests load 0 to 23.
  ASSERT_EQ(setup.LoadSong(Drive(dir, "song.vis").c_str(), 16, 17), 1);
  EXPECT_EQ(GetText(setup.GetVideoSetup(16)->fileRecord, pfr::PhysicalPath, pfr::PathSize), "C:\\Videos\\clip.avi");
  EXPECT_EQ(GetText(setup.GetSlotFileRecord(4), pfr::PhysicalPath, pfr::PathSize), "C:\\Music\\mine.wav");
  // Name and tempo are those of the empty song; the file's are "My Song" and 98.5. An event added
  // from the file would make the count 2.
  EXPECT_EQ(setup.GetSongName(), "Empty Song 1");
  EXPECT_DOUBLE_EQ(setup.GetTempo(), 120.0);
  EXPECT_EQ(setup.GetSequencer()->GetEventCount(), 1);
}

TEST(SongFile, BadFilesAreRefusedOrBounded) {
  TempDir dir;
  std::vector<uint8_t> longName(644, 'x');  // a name field without its zero
  std::vector<uint8_t> hugeHeader(5000, 0x41);
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    int result;
  };
  std::vector<uint8_t> wrongForm = SongFileOf({});
  // In a RIFF file the form type follows the four letters "RIFF" and the four-byte size, so it
  // starts at byte 8.
  std::memcpy(wrongForm.data() + 8, "WAVE", 4);
  std::vector<uint8_t> truncated = SongFileOf({{"SPLT", longName}});
  // The chunk still announces 644 bytes, but 100 of them are gone, so its end lies beyond the end
  // of the file.
  truncated.resize(truncated.size() - 100);
  // The result is 0 only where the envelope is not a song's. Damage inside the list still gives 1,
  // and the damaged fields are bounded instead.
  const Row rows[] = {
      {"not a RIFF file", {'h', 'e', 'l', 'l', 'o'}, 0},
      {"another RIFF form", wrongForm, 0},
      {"an empty song list", SongFileOf({}), 1},
      {"a chunk cut short", truncated, 1},
      {"texts without their zero", SongFileOf({{"SPLT", longName}, {"QZFI", std::vector<uint8_t>(2000, 'y')}}), 1},
      {"a header larger than its block", SongFileOf({{"STNF", hugeHeader}}), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    WriteBytes(dir.file("bad.vis"), row.bytes);
    // Each row gets a fresh setup, so nothing survives from the row before. The bounds below must
    // hold for refused files too.
    CTessoSetup setup;
    EXPECT_EQ(setup.LoadSong(Drive(dir, "bad.vis").c_str(), 0, 23), row.result);
    // A text shorter than its field leaves room for the closing zero.
    EXPECT_LT(GetText(setup.GetVideoSetup(0)->header, kName, kNameBytes).size(), kNameBytes);
    EXPECT_LT(GetText(setup.GetSlotFileRecord(0), pfr::DisplayName, pfr::PathSize).size(), size_t{pfr::PathSize});
    EXPECT_GT(setup.GetTempo(), 0.0);  // 0x41414141... is no tempo
    // Eight bytes of 0x41 read as a double of about 2.26 million, which this bound catches.
    EXPECT_LE(setup.GetTempo(), 1000.0);
  }
  CTessoSetup setup;
  EXPECT_EQ(setup.LoadSong(Drive(dir, "missing.vis").c_str(), 0, 23), 0);
}

}  // namespace
