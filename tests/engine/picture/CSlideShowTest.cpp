// The slideshow sequencers on a test clock: a folder's JPEG files in name
// order, when the engine is called again and how far a crossfade has come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "effects/crossfade/CVCFFade.h"
#include "engine/picture/CSlideShow.h"
#include "engine/picture/CVideoBitmap.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Time.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The test clock stands still except where a test advances it, so the times and fade values below
// can be compared exactly.
class Slideshows : public testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::Install(&clock_);
    // A preview source that returns null leaves each picture to be loaded on the calling thread,
    // so a Render has its picture before it returns.
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
    // Written out of name order, so that the order of creation cannot pass for the sorted one. A
    // failed write is fatal here, and gtest then skips the test body.
    for (const char* name : {"c.jpg", "A.jpg", "b.jpg"}) ASSERT_TRUE(imaging_test::WriteJpeg(Photo(name), 32, 24));
  }
  void TearDown() override {
    // The queue is emptied while the test clock is still installed, since its releases are timed
    // by that clock.
    queue_.Clear();
    CZTThreadedBitmap::SetPreviewSource(nullptr);
    // The installed pointer refers to a member of this fixture, which is destroyed after the test,
    // so it must be withdrawn here.
    platform::Clock::Install(nullptr);
  }
  std::string Photo(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  // Without a backslash, npos + 1 wraps to 0 and the whole string is returned.
  static std::string Name(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

  TempDir dir_;
  platform::TestClock clock_{5000};
  CVideoBitmap queue_;
};

TEST_F(Slideshows, AFolderPlaysInNameOrderWithACrossfadeBeforeEachChange) {
  CSlideShow show(queue_);
  SlideshowEntry entry;
  entry.path = Photo("A.jpg");
  entry.slideshow = true;
  entry.crossfade = true;
  entry.secondsPerPicture = 5;
  entry.crossfadeMs = 1000;
  CBitmapInfo record;
  const DWORD start = timeGetTime();
  ASSERT_NE(show.Render(entry, &record), nullptr);
  ASSERT_EQ(show.GetPictures().size(), 3u);
  EXPECT_EQ(Name(show.GetPictures()[0]), "A.jpg");
  EXPECT_EQ(Name(show.GetPictures()[1]), "b.jpg");
  EXPECT_EQ(Name(show.GetPictures()[2]), "c.jpg");
  EXPECT_EQ(Name(show.GetCurrent()), "A.jpg");
  // 5 s per picture less the 1000 ms crossfade: with the clock at 5000, the next call is wanted at
  // 9000.
  EXPECT_EQ(record.nextCallTime, start + 4000) << "the crossfade does not start 4 s into the slide";

  // 500 ms into the crossfade, which is half of it, hence 128 on the scale up to 255.
  clock_.AdvanceMilliseconds(4500);
  ASSERT_NE(show.Render(entry, &record), nullptr);
  EXPECT_EQ(show.GetFadeValue(), 128) << "500 ms before the change";
  EXPECT_EQ(Name(show.GetNext()), "b.jpg");
  int alpha = 0;
  EXPECT_NE(show.GetFadeImage(&alpha, &record), nullptr);
  EXPECT_EQ(alpha, 128);
  // While a fade runs, the next call is wanted 20 ms later instead of at the next slide.
  EXPECT_EQ(record.nextCallTime, timeGetTime() + 20);

  // Now exactly 5000 ms into the slide. The change needs more than that, so the single millisecond
  // below brings it.
  clock_.AdvanceMilliseconds(500);
  show.Render(entry, &record);
  EXPECT_EQ(Name(show.GetCurrent()), "A.jpg") << "changed at exactly 5 s";
  clock_.AdvanceMilliseconds(1);
  show.Render(entry, &record);
  EXPECT_EQ(Name(show.GetCurrent()), "b.jpg");
  // Each slide is timed from the change before it, hence 5001 ms again. No Render falls inside
  // this crossfade, and the change still comes.
  clock_.AdvanceMilliseconds(5001);
  show.Render(entry, &record);
  EXPECT_EQ(Name(show.GetCurrent()), "c.jpg");
  clock_.AdvanceMilliseconds(5001);
  show.Render(entry, &record);
  EXPECT_EQ(Name(show.GetCurrent()), "A.jpg") << "the folder does not start over";
}

TEST_F(Slideshows, WithTheSlideshowOffTheOnePictureShows) {
  CSlideShow show(queue_);
  SlideshowEntry entry;
  entry.path = Photo("b.jpg");
  CBitmapInfo record;
  ASSERT_NE(show.Render(entry, &record), nullptr);
  EXPECT_EQ(Name(show.GetCurrent()), "b.jpg");
  EXPECT_EQ(record.nextCallTime, 0u);
  // The folder is not listed when the slideshow is off, although it holds three pictures.
  EXPECT_TRUE(show.GetPictures().empty());
  entry.path = Photo("c.jpg");
  ASSERT_NE(show.Render(entry, &record), nullptr);
  EXPECT_EQ(Name(show.GetCurrent()), "c.jpg");
}

// Here the caller names each picture, and a new path in the entry is what starts the fade.
TEST_F(Slideshows, ThePlaylistsFadeRisesFromOneToTheEndOfTheCrossfade) {
  CPlaylistSlideshow show(queue_);
  SlideshowEntry entry;
  entry.slideshow = true;
  entry.crossfade = true;
  entry.secondsPerPicture = 5;
  entry.crossfadeMs = 1000;
  CBitmapInfo record;
  entry.path = Photo("A.jpg");
  ASSERT_NE(show.Render(entry, &record), nullptr);
  entry.path = Photo("b.jpg");
  ASSERT_NE(show.Render(entry, &record), nullptr);
  // The fade starts at 1 because 0 stands for no fade, as the last step below shows.
  EXPECT_EQ(show.GetFadeValue(), 1);
  EXPECT_EQ(record.synchronousLoad, 1);
  const struct {
    DWORD after;
    int fade;
  } steps[] = {{0, 1}, {500, 128}, {500, 255}, {10, 0}};
  // The waits add up, so the rows fall 0, 500, 1000 and 1010 ms after the path changed. The first
  // renders again at the same moment and must not restart the fade; at exactly 1000 ms it still
  // stands at 255.
  for (const auto& step : steps) {
    clock_.AdvanceMilliseconds(step.after);
    show.Render(entry, &record);
    EXPECT_EQ(show.GetFadeValue(), step.fade) << step.after;
  }
  int alpha = 0;
  EXPECT_EQ(show.GetFadeImage(&alpha, &record), nullptr) << "the crossfade is over";
}

TEST_F(Slideshows, TheQueueNumbersItsSlideshowsAndLetsThemGoASecondLater) {
  SlideshowEntry first, second;
  first.path = Photo("A.jpg");
  second.path = Photo("b.jpg");
  second.flags = 1;  // the playlist player's
  CBitmapInfo record;
  ASSERT_NE(queue_.RenderSlideshow(first, &record), nullptr);
  ASSERT_NE(queue_.RenderSlideshow(second, &record), nullptr);
  // RenderSlideshow writes the number into the entry it was given, and the entry carries it to
  // later calls.
  EXPECT_EQ(first.slideshowId, 1);
  EXPECT_EQ(second.slideshowId, 2);
  // Let go at 5000 and so due at 6000. The render at 5500 cancels that, and the check at 6500 lies
  // past the old due time.
  queue_.ReleaseSlideshowLater(first);
  clock_.AdvanceMilliseconds(500);
  // Rendered again in time: it stays.
  queue_.RenderSlideshow(first, &record);
  clock_.AdvanceMilliseconds(1000);
  EXPECT_TRUE(queue_.HasSlideshow(1));
  queue_.ReleaseSlideshowLater(second);
  // Exactly 1000 ms is enough for the release, with no render in between.
  clock_.AdvanceMilliseconds(1000);
  EXPECT_FALSE(queue_.HasSlideshow(2));
  EXPECT_TRUE(queue_.HasSlideshow(1));
}

}  // namespace

namespace {

// Mix writes its result into the first picture, whose weight is the position: 200 * 255 / 256
// gives 199 and 200 * 128 / 256 gives 100. Positions outside 0 to 255 are clamped, so 300 acts as
// 255 and -5 as 0.
TEST(Crossfades, ThePlainBlendMixesByThePosition) {
  CVCFFade fade;
  // Each weighted part is divided by 256 on its own, so the first picture
  // alone comes out a shade darker.
  const struct {
    int position;
    BYTE result;
  } cases[] = {{255, 199}, {0, 0}, {128, 100}, {300, 199}, {-5, 0}};
  for (const auto& c : cases) {
    // One pixel: a row of three bytes padded to four, behind its header.
    BYTE frame[44] = {}, second[44] = {};
    for (BYTE* dib : {frame, second}) {
      auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib);
      header->biSize = 40;
      header->biWidth = 1;
      header->biHeight = 1;
      header->biPlanes = 1;
      header->biBitCount = 24;
    }
    // Only the first picture is filled; the second stays black and adds nothing, so the result
    // shows the first one's weight alone.
    std::fill(frame + 40, frame + 44, BYTE{200});
    fade.Mix(reinterpret_cast<BITMAPINFOHEADER*>(frame), reinterpret_cast<const BITMAPINFOHEADER*>(second), c.position);
    EXPECT_EQ(frame[41], c.result) << c.position;
  }
}

}  // namespace
