/*
 * Checks how CD burning gets its audio from a play list, how the CD text buffer is cleared and how
 * a table of contents passes through an archive. The audio functions take no feed as an argument:
 * they use the one last given to RegisterCdPlaylistFeed, so each test registers its own before
 * calling them. A feed reports how many bytes it could not supply, and FillCdAudioBlock has to
 * turn that remainder into silence. The feeds count the calls they receive, which shows what was
 * or was not passed on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mediadb/catalogue/CdAudioSupport.h"
#include "mediadb/catalogue/ICdPlaylistFeed.h"
#include "platform/files/Files.h"
#include "platform/mfc/CArchive.h"
#include "tests/support/TempDir.h"

namespace mediadb {
namespace {

// A play list of a fixed amount of audio (bytes of 0x7f) that runs dry.
class FiniteFeed : public ICdPlaylistFeed {
 public:
  explicit FiniteFeed(size_t audioBytes, bool hasSetup = true) : left_(audioBytes), hasSetup_(hasSetup) {}
  bool HasSetupPlaylist() override { return hasSetup_; }
  void RelocateAllSetups() override { ++relocations; }
  // Returns 7, a value the start function does not give without a feed, so the test can see that
  // the feed's own answer is handed through.
  int StartPlaylistFeed(int simulate) override {
    started = true;
    simulated = simulate;
    return 7;
  }
  void StopPlaylistFeed() override { ++stops; }
  // Returns the bytes still missing, not those written. With 4704 bytes left and a block of 9408
  // it writes 4704 and returns 4704. The rest of the buffer stays as it was, so the silence has to
  // come from the caller.
  size_t RenderPlaylistAudio(uint8_t* buffer, size_t length) override {
    ++renders;
    const size_t n = std::min(left_, length);
    std::fill(buffer, buffer + n, 0x7f);
    left_ -= n;
    return length - n;
  }

  // The -1 in simulated means no start has passed a value yet.
  int relocations = 0, stops = 0, renders = 0, simulated = -1;
  bool started = false;

 private:
  // Audio bytes not yet handed out; it never drops below 0, because a request takes at most what
  // is left.
  size_t left_;
  bool hasSetup_;
};

class CdAudioSupport : public ::testing::Test {
 protected:
  // The feeds are locals of the tests and are gone by now; clearing the registration keeps a later
  // test from calling into a destroyed one.
  void TearDown() override { RegisterCdPlaylistFeed(nullptr); }
};

TEST_F(CdAudioSupport, BlocksKeepRenderedAudioAndEndInSilence) {
  constexpr int kBlock = 2352 * 4;
  struct Case {
    size_t audio;
    size_t rendered;
  };
  // Half a block, no audio at all, and three blocks' worth, of which a single call may use just
  // one.
  for (const Case c : {Case{kBlock / 2, kBlock / 2}, Case{0, 0}, Case{kBlock * 3, kBlock}}) {
    FiniteFeed feed(c.audio);
    RegisterCdPlaylistFeed(&feed);
    // Filled with a value that is neither audio nor silence, so a byte nobody wrote is noticed.
    std::vector<uint8_t> block(kBlock, 0xee);
    // The full length is reported even when the feed had nothing, since silence counts as filled.
    EXPECT_EQ(FillCdAudioBlock(block.data(), kBlock), kBlock);
    EXPECT_EQ(std::count(block.begin(), block.begin() + c.rendered, 0x7f), static_cast<long>(c.rendered));
    EXPECT_EQ(std::count(block.begin() + c.rendered, block.end(), 0), static_cast<long>(kBlock - c.rendered));
  }
}

TEST_F(CdAudioSupport, NullBlockRendersNothing) {
  FiniteFeed feed(100);
  RegisterCdPlaylistFeed(&feed);
  // Without a buffer the length is still returned, but the feed is not asked, so no audio is used
  // up.
  EXPECT_EQ(FillCdAudioBlock(nullptr, 4096), 4096);
  EXPECT_EQ(feed.renders, 0);
}

// A renderer that claims more missing bytes than the block holds.
class OverclaimingFeed : public FiniteFeed {
 public:
  OverclaimingFeed() : FiniteFeed(0) {}
  // Claims 64 missing bytes for a block of 32. Taking that from the length unchecked would wrap
  // around, as size_t has no negative values.
  size_t RenderPlaylistAudio(uint8_t*, size_t length) override { return length * 2; }
};

TEST_F(CdAudioSupport, OverclaimedSilenceStaysInsideTheBlock) {
  OverclaimingFeed feed;
  RegisterCdPlaylistFeed(&feed);
  std::vector<uint8_t> memory(64, 0xee);
  // The block is the middle 32 of 64 bytes; the 16 on either side keep 0xee unless the silence
  // runs over.
  EXPECT_EQ(FillCdAudioBlock(memory.data() + 16, 32), 32);
  EXPECT_EQ(std::count(memory.begin(), memory.begin() + 16, 0xee), 16);
  EXPECT_EQ(std::count(memory.begin() + 16, memory.begin() + 48, 0), 32);
  EXPECT_EQ(std::count(memory.begin() + 48, memory.end(), 0xee), 16);
}

TEST_F(CdAudioSupport, StartAndStopFollowThePlayListSetup) {
  EXPECT_EQ(StartCdPlaylistFeed(0, 1, 0), 0) << "nothing registered";
  // Stopping reports 1 even with nothing to stop.
  EXPECT_EQ(StopCdPlaylistFeed(0), 1);

  // A feed without a play list setup is treated like none: it is neither relocated, started nor
  // stopped.
  FiniteFeed missing(0, /*hasSetup=*/false);
  RegisterCdPlaylistFeed(&missing);
  EXPECT_EQ(StartCdPlaylistFeed(0, 1, 0), 0);
  EXPECT_EQ(StopCdPlaylistFeed(1), 1);
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.relocations, 0);
  EXPECT_EQ(missing.stops, 0);

  FiniteFeed feed(0);
  RegisterCdPlaylistFeed(&feed);
  // The middle argument reaches the feed as its simulate value; 5 and 9 differ from it, so a
  // mix-up would show.
  EXPECT_EQ(StartCdPlaylistFeed(5, 1, 9), 7);
  EXPECT_EQ(feed.relocations, 1);
  EXPECT_EQ(feed.simulated, 1);
  EXPECT_EQ(StopCdPlaylistFeed(0), 1);
  EXPECT_EQ(feed.stops, 1);
}

TEST_F(CdAudioSupport, CdTextBufferIsLeftAllZero) {
  std::vector<uint8_t> buffer(kCdTextBufferBytes, 0xab);
  PrepareCdTextBuffer(buffer.data());
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), static_cast<long>(kCdTextBufferBytes));
  // A null buffer has to be accepted without a write.
  PrepareCdTextBuffer(nullptr);
}

// The document stores its table of contents through one record and loads
// it back through another, over a real file.
TEST_F(CdAudioSupport, TableOfContentsGoesThroughTheArchive) {
  const lumira::test::TempDir dir;
  const std::string path = platform::ToDrivePath(dir.file("disc.toc"));
  const std::string toc = "TRACK 1\nTRACK 2\n";
  {
    // The inner block destroys the writing file before the same path is opened for reading.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    CdArchive record(&archive);
    // The record takes its direction from the archive it wraps: 1 for storing, 0 for loading.
    EXPECT_EQ(record.m_storing, 1);
    record.Write(toc.data(), static_cast<UINT>(toc.size()));
    // Flushes what the archive has buffered while the file is still open.
    archive.Close();
  }
  // The file holds exactly the 16 bytes of text, so the record adds no length or header of its
  // own.
  EXPECT_EQ(lumira::test::TempDir::read(dir.file("disc.toc")), toc);

  CFile file(path.c_str(), CFile::modeRead);
  CArchive archive(&file, CArchive::load);
  CdArchive record(&archive);
  EXPECT_EQ(record.m_storing, 0);
  char buffer[64] = {};
  // A read past the end gives what is there: the document's end of text.
  EXPECT_EQ(record.Read(buffer, sizeof buffer), toc.size());
  EXPECT_EQ(std::string(buffer, toc.size()), toc);
  // At the end of the data a read returns 0 instead of failing.
  EXPECT_EQ(record.Read(buffer, sizeof buffer), 0u);
  // A loading archive writes nothing.
  record.Write(toc.data(), static_cast<UINT>(toc.size()));
  EXPECT_EQ(lumira::test::TempDir::read(dir.file("disc.toc")), toc);
}

TEST_F(CdAudioSupport, RecordWithoutArchiveReadsNothing) {
  CdArchive record(nullptr);
  // The record has no archive behind it, so reading must report 0 bytes whatever size is asked
  // for.
  char buffer[8] = {1};
  EXPECT_EQ(record.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(record.m_storing, 0);
  record.Write(buffer, sizeof buffer);  // no archive: nothing to write to
}

}  // namespace
}  // namespace mediadb
