#include "rvdba/frame/CRVDBFlag.h"

#include <gtest/gtest.h>

#include "rvdba/frame/RVDBColumns.h"

namespace rvdba {
namespace {

TEST(CRVDBFlag, SingleIdsLandInTheirWord) {
  const struct {
    size_t id;
    uint32_t w0, w1, w2;
  } cases[] = {
      {0, 1, 0, 0},        {31, 0x80000000u, 0, 0}, {32, 0, 1, 0},
      {64, 0, 0, 1},       {67, 0, 0, 8},           {68, 0, 0, 0},  // beyond the set: empty
      {1000, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const CRVDBCol set(c.id);
    EXPECT_EQ(set.Word(0), c.w0) << c.id;
    EXPECT_EQ(set.Word(1), c.w1) << c.id;
    EXPECT_EQ(set.Word(2), c.w2) << c.id;
  }
}

TEST(CRVDBFlag, ASetSpreadsOverItsWords) {
  const CRVDBCol set = CRVDBCol::Of({0, 5, 31, 32, 63, 64, 67});
  EXPECT_EQ(set.Word(0), 0x80000021u);
  EXPECT_EQ(set.Word(1), 0x80000001u);
  EXPECT_EQ(set.Word(2), 0x9u);
  EXPECT_EQ(set.Word(3), 0u) << "past the last word";
}

TEST(CRVDBFlag, CompositesAreUnionsOfTheirColumns) {
  EXPECT_EQ(RVDBF_Path, CRVDBCol::Of({1, 2, 3, 5, 48}));
  EXPECT_EQ(RVDBF_Resolution, RVDBF_C_HRes | RVDBF_C_VRes);
  EXPECT_EQ(RVDBF_Path & RVDBF_C_Drive, RVDBF_C_Drive);
  EXPECT_TRUE((RVDBF_Path & RVDBF_Resolution).IsEmpty());
  EXPECT_NE(RVDBF_C_FileID, RVDBF_None);
  EXPECT_TRUE(RVDBF_Path.Has(48));
  EXPECT_FALSE(RVDBF_Path.Has(4));
}

TEST(CRVDBFlag, TextHasHighestIdFirst) {
  const std::string text = CRVDBCol::Of({0, 67}).Text();
  ASSERT_EQ(text.size(), 68u);
  EXPECT_EQ(text.front(), '1');
  EXPECT_EQ(text.back(), '1');
  EXPECT_EQ(text.substr(1, 66), std::string(66, '0'));
}

}  // namespace
}  // namespace rvdba
