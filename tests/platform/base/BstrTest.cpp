#include "platform/base/Bstr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Bstr, KeepsItsLengthAndInnerTerminators) {
  const std::u16string text(u"a\0b", 3);
  BSTR copy = SysAllocStringLen(text.data(), 3);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SysStringLen(copy), 3u);
  EXPECT_EQ(SysStringByteLen(copy), 6u);
  EXPECT_EQ(std::u16string(copy, 3), text);
  EXPECT_EQ(copy[3], 0) << "terminated after the counted characters";
  SysFreeString(copy);

  BSTR zeroed = SysAllocStringLen(nullptr, 2);
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(SysStringLen(zeroed), 2u);
  EXPECT_EQ(zeroed[0] | zeroed[1] | zeroed[2], 0);
  SysFreeString(zeroed);

  BSTR plain = SysAllocString(u"photo");
  EXPECT_EQ(SysStringLen(plain), 5u);
  SysFreeString(plain);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(Bstr, LengthsPastThePrefixAreRefused) {
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

}  // namespace
