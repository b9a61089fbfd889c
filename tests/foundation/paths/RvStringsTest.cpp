/*
 * Checks the small string helpers: splitting at a separator, case-sensitive comparisons and the
 * text of system errors.
 */
#include "foundation/paths/RvStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/WinError.h"

namespace {

// Copies the pieces into a standard vector, so that whole results can be compared at once.
std::vector<std::string> Split(const char* text) {
  CStringArray pieces;
  RvOSAL::SplitString(text, ",", pieces);
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < pieces.GetSize(); ++i) out.push_back(pieces[i].str());
  return out;
}

TEST(RvStrings, SplitString) {
  // An empty piece between two separators is kept, but one at either end of the text is dropped.
  EXPECT_EQ(Split("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(Split("a,"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Split(",a"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Split(""), (std::vector<std::string>{}));
}

TEST(RvStrings, PrefixSuffixAndOrder) {
  // An empty prefix matches nothing, not even an empty text, unlike the usual rule for prefixes.
  EXPECT_FALSE(RvOSAL::StartsWith("", ""));
  EXPECT_FALSE(RvOSAL::StartsWith("abc", ""));
  EXPECT_TRUE(RvOSAL::StartsWith("abc", "ab"));
  EXPECT_FALSE(RvOSAL::StartsWith("abc", "Ab"));
  EXPECT_FALSE(RvOSAL::EndsWith("c", "bc"));
  EXPECT_TRUE(RvOSAL::EndsWith("abc", "bc"));
  EXPECT_TRUE(RvOSAL::StringEquals("a", "a"));
  EXPECT_FALSE(RvOSAL::StringEquals("a", "A"));
  // Order goes by character code, so capital B (66) comes before small a (97).
  EXPECT_TRUE(RvOSAL::StringLess("B", "a"));
}

TEST(RvStrings, FormatSystemMessage) {
  CString text;
  EXPECT_TRUE(RvOSAL::FormatSystemMessage(text, ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(text.IsEmpty());
  EXPECT_FALSE(RvOSAL::FormatSystemMessage(text, 0x7FFF1234));
}

}  // namespace
