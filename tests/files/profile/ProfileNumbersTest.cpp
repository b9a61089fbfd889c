/*
 * Writes numbers into an INI file and reads them back, with the fallbacks for keys that are
 * missing or hold no number.
 */
#include "files/profile/ProfileNumbers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ProfileNumbers, WriteAndReadBack) {
  lumira::test::TempDir dir;
  const std::string linux = dir.write("numbers.ini", "[Setup]\nText=abc\nBig=99999999999\n");
  const std::string file = platform::ToDrivePath(linux);
  WriteProfileLong("Setup", "Count", -42, file.c_str());
  WriteProfileDouble("Setup", "Ratio", 1.5, file.c_str());
  // The default of 7 differs from the stored values, so a result of 7 means that the reader fell
  // back to it.
  EXPECT_EQ(ReadProfileLong("Setup", "Count", 7, file.c_str()), -42);
  EXPECT_EQ(ReadProfileLong("Setup", "Missing", 7, file.c_str()), 7) << "missing key";
  EXPECT_EQ(ReadProfileLong("Setup", "Text", 7, file.c_str()), 7) << "not a number";
  EXPECT_EQ(ReadProfileLong("Setup", "Big", 7, file.c_str()), 2147483647) << "saturates at 32 bits";
  const std::string content = lumira::test::TempDir::read(linux);
  // The double is checked in the raw file, which fixes its six decimals.
  EXPECT_NE(content.find("Ratio=1.500000"), std::string::npos) << content;
}

}  // namespace
