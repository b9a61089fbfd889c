// The packager's icon: the player's with a parcel over its lower left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "programs/packshow/PackshowIcon.h"
#include "programs/player/PlayerSystem.h"

namespace {

// Compares single pixels of the packager's picture with the player's at the same size, then checks
// that a size of 8 yields no picture and that repeated calls return one icon handle.
TEST(PackshowIconTest, ThePlayersScreenWithAParcel) {
  const std::vector<uint32_t> player = OwnIconPicture(102, 32);
  const std::vector<uint32_t> packager = PackshowIconPicture(32);
  ASSERT_EQ(packager.size(), 32u * 32u);
  // Pixels lie row by row, so this is row 13, column 3.
  EXPECT_EQ(packager[13 * 32 + 3], player[13 * 32 + 3]) << "the frame stays";
  EXPECT_EQ(packager[0], 0u) << "a clear corner above the parcel";
  EXPECT_EQ(packager[24 * 32 + 9], 0xFFF2C230u) << "the parcel's band";
  EXPECT_NE(player[24 * 32 + 9], packager[24 * 32 + 9]);
  EXPECT_TRUE(PackshowIconPicture(8).empty());
  EXPECT_NE(PackshowIcon(), nullptr);
  EXPECT_EQ(PackshowIcon(), PackshowIcon()) << "made once";
}

}  // namespace
