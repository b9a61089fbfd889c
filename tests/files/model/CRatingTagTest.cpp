/*
 * Checks how star ratings map to raw bytes and how the rating tag is read from and written to a
 * POPM frame body. A body is an e-mail ended by a zero byte, one rating byte and a four-byte play
 * counter, high byte first. The parse rows cut that layout short at different places, and the
 * build test feeds its output back into the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/model/CRatingTag.h"

namespace {

TEST(CRatingInfoTest, ValuesFallIntoFiveStepsOfTheRange) {
  struct Row {
    int value;
    bool rated;
    int stars;
    int raw;
  } rows[] = {{0, false, 0, 0},    {257, false, 0, 0},  {-3, false, 0, 0},   {1, true, 1, 51},    {51, true, 1, 51},
              {52, true, 2, 102},  {102, true, 2, 102}, {103, true, 3, 153}, {154, true, 4, 204}, {204, true, 4, 204},
              {205, true, 5, 255}, {255, true, 5, 255}, {256, true, 5, 255}};
  for (const Row& r : rows) {
    CRatingInfo rating;
    // With a top of 256 each step is 51.2 wide and rounds up: 51 gives one star, 52 gives two.
    // Values below 1 or above 256 leave the rating unset, and the raw byte is the stars times 51.
    rating.SetFromValue(r.value, 256);
    EXPECT_EQ(rating.IsRated(), r.rated) << r.value;
    EXPECT_EQ(rating.IsUnrated(), !r.rated) << r.value;
    EXPECT_EQ(rating.GetStars(), r.stars) << r.value;
    EXPECT_EQ(rating.GetRating(), r.raw) << r.value;
  }
  CRatingInfo three;
  three.SetStars(3);
  EXPECT_EQ(three.GetRating(), 153);
  EXPECT_TRUE(three.IsRated());
}

std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

TEST(CRatingTagTest, FrameBodiesAreReadWithinTheirLength) {
  struct Row {
    std::string body;
    const char* email;
    bool rated;
    int raw;
    DWORD counter;
    const char* what;
  } rows[] = {
      {std::string("a@b\0\x99\0\0\0\x07", 9), "a@b", true, 0x99, 7, "a whole body"},
      {std::string("a@b\0", 4), "a@b", false, 0, 0, "ends after the e-mail"},
      {std::string("a@b\0\x20", 5), "a@b", true, 0x20, 0, "no counter; the raw value as read"},
      {std::string("a@b\0\x99\0\x01", 7), "a@b", true, 0x99, 0, "a counter cut short is not read"},
      {std::string("no-terminator"), "no-terminator", false, 0, 0, "an e-mail filling the body"},
      {std::string("\0\0\0\0\0\x01", 6), "", false, 0, 1, "a zero rating stays unrated"},
  };
  for (const Row& r : rows) {
    CRatingTag tag;
    // A stale counter of 99 shows that parsing resets it, so a body without a full counter reads
    // as 0.
    tag.SetPlayCounter(99);
    const std::vector<BYTE> body = Bytes(r.body);
    EXPECT_EQ(tag.ParseFrame("POPM", body.data(), body.size()), r.rated) << r.what;
    EXPECT_EQ(tag.GetEmail(), r.email) << r.what;
    EXPECT_EQ(tag.GetRating(), r.raw) << r.what;
    EXPECT_EQ(tag.GetPlayCounter(), r.counter) << r.what;
  }
}

TEST(CRatingTagTest, BuiltBodiesCarryTheDefaultEmailWhenNoneIsKnown) {
  CRatingTag tag;
  tag.SetStars(3);
  tag.SetPlayCounter(0x01020304);
  size_t size = 0;
  const BYTE* body = tag.BuildFrame(&size);
  // Fifteen characters of default e-mail, its zero byte, the rating and four counter bytes make
  // 21.
  ASSERT_EQ(size, 21u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(body), size),
            std::string("unknown@unknown\0\x99\x01\x02\x03\x04", 21));
  tag.SetEmail("me@home");
  body = tag.BuildFrame(&size);
  // A body read back gives the same tag.
  CRatingTag again;
  // The three-letter frame id of older tags is accepted as well as POPM.
  EXPECT_TRUE(again.ParseFrame("POP", body, size));
  EXPECT_EQ(again.GetEmail(), "me@home");
  EXPECT_EQ(again.GetRating(), 153);
  EXPECT_EQ(again.GetPlayCounter(), 0x01020304u);
  tag.Clear();
  EXPECT_FALSE(tag.IsRated());
  EXPECT_EQ(tag.GetPlayCounter(), 0u);
  EXPECT_EQ(tag.GetEmail(), "");
}

}  // namespace
