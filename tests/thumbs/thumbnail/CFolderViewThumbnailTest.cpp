// The sliding samples of a folder row's thumbnail on the test clock: they
// wait half a second, slide open over the next half, count as open after a
// second, slide shut over half a second, and a reversal halfway goes on
// from where they stand.

#include <gtest/gtest.h>

#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Time.h"
#include "thumbs/thumbnail/CFolderViewThumbnail.h"

namespace {

TEST(CFolderViewThumbnailTest, SamplesSlideOpenAfterAPauseAndBackFromWhereTheyStand) {
  platform::TestClock clock(100000);
  platform::Clock::Install(&clock);
  auto* thumbnail = new CFolderViewThumbnail;
  thumbnail->AddRef();
  EXPECT_FALSE(thumbnail->HasSubItem()) << "at rest and shut";

  const struct {
    const char* step;
    int open;        // -1: leave the state as it is
    DWORD advance;   // then this many milliseconds pass
    int permille;    // how far the samples stand out
    BOOL settled;    // open for more than a second
  } steps[] = {
      {"the mouse arrives", 1, 0, 0, FALSE},
      {"still waiting", -1, 400, 0, FALSE},
      {"halfway out", -1, 350, 500, FALSE},
      {"fully out", -1, 250, 1000, FALSE},
      {"open over a second", -1, 1, 1000, TRUE},
      {"the mouse leaves", 0, 250, 500, FALSE},
      {"back again halfway: no new pause", 1, 0, 500, FALSE},
      {"out again", -1, 250, 1000, FALSE},
      {"leaves for good", 0, 600, 0, FALSE},
  };
  for (const auto& s : steps) {
    if (s.open >= 0) thumbnail->SetSubIndex(s.open);
    clock.AdvanceMilliseconds(s.advance);
    EXPECT_EQ(thumbnail->GetSlidePermille(::GetTickCount()), s.permille) << s.step;
    EXPECT_EQ(thumbnail->IsSampleDisplayOpen(), s.settled) << s.step;
  }
  EXPECT_FALSE(thumbnail->HasSubItem()) << "shut again, the row needs no more redraws";
  thumbnail->SetSubIndex(1);
  EXPECT_TRUE(thumbnail->HasSubItem()) << "while open the row keeps being redrawn";
  thumbnail->Release();
  platform::Clock::Install(nullptr);
}

}  // namespace
