/*
 * Checks the text form "RVDB:size:version:description" in which a schema object keeps its version,
 * in both directions.
 */
#include "rvdba/schema/CVersionRecord.h"

#include <gtest/gtest.h>

namespace rvdba {
namespace {

TEST(CVersionRecord, ParsesOnlyCompleteRecords) {
  // The size must not be too small: 50 is refused, 104 and the larger 200 are accepted. The
  // description is everything behind the third colon, so "a:b" stays whole, and it may be empty;
  // the version may be negative but not missing.
  const struct {
    std::string text;
    bool parsed;
    int32_t version;
    std::string description;
  } cases[] = {
      {"RVDB:104:10:reaction on entry copy", true, 10, "reaction on entry copy"},
      {"RVDB:104:-3:", true, -3, ""},
      {"RVDB:104:2:a:b", true, 2, "a:b"},
      {"RVDB:200:2:larger record", true, 2, "larger record"},
      {"RVDB:50:2:shorter record", false, 0, ""},
      {"RVDB:104::x", false, 0, ""},
      {"RVDB:104:x1:x", false, 0, ""},
      {"a user's own comment", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const auto& c : cases) {
    const auto record = CVersionRecord::Parse(c.text);
    ASSERT_EQ(record.has_value(), c.parsed) << c.text;
    if (!record) continue;
    EXPECT_EQ(record->version, c.version) << c.text;
    EXPECT_EQ(record->description, c.description) << c.text;
  }
}

TEST(CVersionRecord, TextRoundTripsAndCutsTheDescription) {
  CVersionRecord record;
  record.version = 7;
  // Too long on purpose: of 120 characters 95 survive, while size and version come back unchanged.
  record.description = std::string(120, 'd');
  const auto back = CVersionRecord::Parse(record.Text());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size, 104u);
  EXPECT_EQ(back->version, 7);
  EXPECT_EQ(back->description, std::string(95, 'd'));
}

}  // namespace
}  // namespace rvdba
