#include "mediadb/catalogue/CdAudioSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mediadb/catalogue/ICdPlaylistFeed.h"

namespace mediadb {
namespace {

// A play list of a fixed amount of audio (bytes of 0x7f) that runs dry.
class FiniteFeed : public ICdPlaylistFeed {
 public:
  explicit FiniteFeed(size_t audioBytes, bool hasSetup = true) : left_(audioBytes), hasSetup_(hasSetup) {}
  bool HasSetupPlaylist() override { return hasSetup_; }
  void RelocateAllSetups() override { ++relocations; }
  int StartPlaylistFeed(int simulate) override {
    started = true;
    simulated = simulate;
    return 7;
  }
  void StopPlaylistFeed() override { ++stops; }
  size_t RenderPlaylistAudio(uint8_t* buffer, size_t length) override {
    ++renders;
    const size_t n = std::min(left_, length);
    std::fill(buffer, buffer + n, 0x7f);
    left_ -= n;
    return length - n;
  }

  int relocations = 0, stops = 0, renders = 0, simulated = -1;
  bool started = false;

 private:
  size_t left_;
  bool hasSetup_;
};

class CdAudioSupport : public ::testing::Test {
 protected:
  void TearDown() override { RegisterCdPlaylistFeed(nullptr); }
};

TEST_F(CdAudioSupport, BlocksKeepRenderedAudioAndEndInSilence) {
  constexpr int kBlock = 2352 * 4;
  struct Case {
    size_t audio;
    size_t rendered;
  };
  for (const Case c : {Case{kBlock / 2, kBlock / 2}, Case{0, 0}, Case{kBlock * 3, kBlock}}) {
    FiniteFeed feed(c.audio);
    RegisterCdPlaylistFeed(&feed);
    std::vector<uint8_t> block(kBlock, 0xee);
    EXPECT_EQ(FillCdAudioBlock(block.data(), kBlock), kBlock);
    EXPECT_EQ(std::count(block.begin(), block.begin() + c.rendered, 0x7f), static_cast<long>(c.rendered));
    EXPECT_EQ(std::count(block.begin() + c.rendered, block.end(), 0), static_cast<long>(kBlock - c.rendered));
  }
}

TEST_F(CdAudioSupport, NullBlockRendersNothing) {
  FiniteFeed feed(100);
  RegisterCdPlaylistFeed(&feed);
  EXPECT_EQ(FillCdAudioBlock(nullptr, 4096), 4096);
  EXPECT_EQ(feed.renders, 0);
}

// A renderer that claims more missing bytes than the block holds.
class OverclaimingFeed : public FiniteFeed {
 public:
  OverclaimingFeed() : FiniteFeed(0) {}
  size_t RenderPlaylistAudio(uint8_t*, size_t length) override { return length * 2; }
};

TEST_F(CdAudioSupport, OverclaimedSilenceStaysInsideTheBlock) {
  OverclaimingFeed feed;
  RegisterCdPlaylistFeed(&feed);
  std::vector<uint8_t> memory(64, 0xee);
  EXPECT_EQ(FillCdAudioBlock(memory.data() + 16, 32), 32);
  EXPECT_EQ(std::count(memory.begin(), memory.begin() + 16, 0xee), 16);
  EXPECT_EQ(std::count(memory.begin() + 16, memory.begin() + 48, 0), 32);
  EXPECT_EQ(std::count(memory.begin() + 48, memory.end(), 0xee), 16);
}

TEST_F(CdAudioSupport, StartAndStopFollowThePlayListSetup) {
  EXPECT_EQ(StartCdPlaylistFeed(0, 1, 0), 0) << "nothing registered";
  EXPECT_EQ(StopCdPlaylistFeed(0), 1);

  FiniteFeed missing(0, /*hasSetup=*/false);
  RegisterCdPlaylistFeed(&missing);
  EXPECT_EQ(StartCdPlaylistFeed(0, 1, 0), 0);
  EXPECT_EQ(StopCdPlaylistFeed(1), 1);
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.relocations, 0);
  EXPECT_EQ(missing.stops, 0);

  FiniteFeed feed(0);
  RegisterCdPlaylistFeed(&feed);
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
  PrepareCdTextBuffer(nullptr);
}

}  // namespace
}  // namespace mediadb
