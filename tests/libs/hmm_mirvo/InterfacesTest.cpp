/*
 * Checks the rule by which GXRTextOut copies a text into a caller's buffer or reports the size it
 * needs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libs/lentix/GXRTextOut.h"

namespace {

TEST(InterfacesTest, TextOutFollowsTheBufferRule) {
  const std::string text = "vorskel 0.1";
  // The text has 11 characters, so 12 bytes are needed. A refusal sets the length to 12, while a
  // success leaves the caller's value, so 17 stays 17. The 32-byte buffer leaves room to check the
  // byte after the terminator.
  const int needed = static_cast<int>(text.size()) + 1;
  const struct {
    const char* name;
    bool buffer;
    int len;
    EGXRReturn result;
    int lenAfter;
    bool copied;
  } cases[] = {
      {"null buffer", false, 100, GXR_MoreData, needed, false},
      {"exact buffer", true, needed, GXR_Ok, needed, true},
      {"room for the text but not its terminator", true, needed - 1, GXR_MoreData, needed, false},
      {"larger buffer", true, needed + 5, GXR_Ok, needed + 5, true},
  };
  for (const auto& c : cases) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    int len = c.len;
    EXPECT_EQ(GXRTextOut(text, c.buffer ? buf : nullptr, len), c.result) << c.name;
    EXPECT_EQ(len, c.lenAfter) << c.name;
    if (c.copied) {
      EXPECT_STREQ(buf, text.c_str()) << c.name;
      EXPECT_EQ(buf[needed], '#') << c.name;
    } else {
      EXPECT_EQ(buf[0], '#') << c.name;  // nothing written
    }
  }
}

}  // namespace
