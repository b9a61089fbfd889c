#include <gtest/gtest.h>

#include <string>

#include "files/paths/FileSizeText.h"

namespace {

TEST(FileSizeText, BytesKilobytesAndMegabytes) {
  constexpr int64_t MB = 1048576;
  const struct {
    int64_t size;
    const char* text;
  } cases[] = {
      {0, "0 Byte(s)"},       {1023, "1023 Byte(s)"},
      {1024, "1 KB"},         {103423, "100 KB"},
      {103424, "0.1 MB"},     {MB, "1.0 MB"},
      {1572864, "1.5 MB"},    {999 * MB + MB / 2, "999.5 MB"},
      {1000 * MB, "1000 MB"}, {3 * 1024 * MB + 5, "3072 MB"},
  };
  for (const auto& c : cases) {
    CString text;
    FormatFileSize(c.size, text);
    EXPECT_STREQ(text.GetString(), c.text) << c.size;
  }
  char small[6];
  FormatFileSizeToBuffer(1000 * MB, small, sizeof small);
  EXPECT_STREQ(small, "1000 ") << "a short buffer is cut and terminated";
}

}  // namespace
