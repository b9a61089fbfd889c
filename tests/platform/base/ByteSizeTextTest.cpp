#include <gtest/gtest.h>

#include <string>

#include "platform/base/ByteSizeText.h"

namespace {

TEST(ByteSizeTextTest, ThreeSignificantDigitsOfTheFittingUnit) {
  struct Row {
    long long size;
    const char* text;
  } rows[] = {
      {0, "0 bytes"},       {1023, "1023 bytes"},
      {1024, "1.00 KB"},    {1536, "1.50 KB"},
      {10239, "9.99 KB"},   {10240, "10.0 KB"},
      {102400, "100 KB"},   {1023 * 1024, "0.99 MB"},
      {1048576, "1.00 MB"}, {5LL * 1024 * 1024 * 1024, "5.00 GB"},
  };
  for (const Row& r : rows) {
    char buffer[32];
    ASSERT_NE(StrFormatByteSize64A(r.size, buffer, sizeof(buffer)), nullptr) << r.size;
    EXPECT_EQ(std::string(buffer), r.text) << r.size;
  }
  char small[4];
  EXPECT_EQ(StrFormatByteSize64A(1536, small, sizeof(small)), nullptr) << "a buffer too small";
  EXPECT_EQ(StrFormatByteSize64A(1, nullptr, 10), nullptr);
}

}  // namespace
