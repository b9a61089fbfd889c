/*
 * Checks the table that describes the list's columns, addressed by column number from 0 to 35. The
 * tests go from number to name, flags and database key, back from a key to a number, and then ask
 * which columns the user may choose or edit. Numbers outside the table must get a defined answer
 * from each lookup instead of reading past its ends.
 */
#include "browser/items/ColumnKinds.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/config/CConfigurationManager.h"
#include "rvdba/frame/RVDBColumns.h"

namespace {

using rvdba::CRVDBCol;

// A column without a name is still a column: it has name id 0, its own flags, and a successful
// call with an empty text. A number outside the table gives id -1, flags 1 and a failed call.
TEST(ColumnKinds, TheTableAnswersByColumnNumber) {
  struct Row {
    int column;
    int nameId;
    const char* name;
    DWORD flags;
    const char* what;
  };
  const Row rows[] = {
      {0, 33452, "Artist", 0x8000, "the first column"},
      {17, 59510, "kBit", 0x0002, "the bit rate of the stream"},
      {19, 59567, "Bit rate type", 0x0002, "variable or fix"},
      {24, 62088, "Auto volume", 0x0002, "the loudness"},
      {25, 62091, "In marker", 0x0002, "the stream start"},
      {26, 62160, "Out Marker", 0x0002, "the stream end"},
      {31, 59713, "Start", 0x0002, "the in-marker"},
      {32, 59714, "Stop", 0x0002, "the end position"},
      {35, 64475, "Owner", 0x8000, "the last column"},
      {15, 0, "", 0x0002, "a column without a name"},
      {33, 0, "", 0x0002, "the other one"},
      {36, -1, nullptr, 1, "one past the table"},
      {-1, -1, nullptr, 1, "before the table"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(GetColumnNameId(row.column), row.nameId) << row.what;
    EXPECT_EQ(GetColumnFlags(row.column), row.flags) << row.what;
    // Filled beforehand to show that a failed call empties the text too.
    CString text = "stale";
    EXPECT_EQ(GetColumnName(text, row.column), row.name ? 1 : 0) << row.what;
    EXPECT_STREQ(text.GetString(), row.name ? row.name : "") << row.what;
  }
}

// Unlike GetColumnName, a refused call here does not touch the caller's buffer. The size counts
// the terminator, so 8 bytes hold 7 characters.
TEST(ColumnKinds, LoadColumnNameCutsToTheBufferAndRefusesBadArguments) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(LoadColumnName(buffer, 0, 1), 0) << "a size of 0";
  EXPECT_EQ(buffer[0], 'x') << "a refused call leaves the buffer";
  EXPECT_EQ(LoadColumnName(buffer, -4, 1), 0);
  EXPECT_EQ(LoadColumnName(nullptr, 8, 1), 0);
  EXPECT_EQ(LoadColumnName(buffer, sizeof buffer, 36), 0);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(LoadColumnName(buffer, sizeof buffer, 18), 1);
  EXPECT_STREQ(buffer, "Length ") << "\"Length in samples\" cut to 7 characters";
  EXPECT_EQ(LoadColumnName(buffer, sizeof buffer, 15), 1);
  EXPECT_STREQ(buffer, "") << "a column without a name gives an empty text";
}

// ColumnKind::Count stands for "not found", so the result must be checked before it is used as an
// index. Where two columns share a key, the lower number wins: 2, not 18. An empty key finds
// nothing, although column 30 has an empty key itself.
TEST(ColumnKinds, KeysFindTheirFirstColumn) {
  EXPECT_EQ(FindColumnByKey(rvdba::RVDBF_C_Artist), 0);
  EXPECT_EQ(FindColumnByKey(rvdba::RVDBF_C_Bitrate), 17);
  EXPECT_EQ(FindColumnByKey(rvdba::RVDBF_C_Streamlen), 2) << "length and length in samples share it";
  EXPECT_EQ(FindColumnByKey(rvdba::RVDBF_C_InMarker), 25);
  EXPECT_EQ(FindColumnByKey(rvdba::RVDBF_C_AspectRatio), ColumnKind::Count) << "a descriptor of no column";
  EXPECT_EQ(FindColumnByKey(CRVDBCol()), ColumnKind::Count);
  EXPECT_EQ(GetColumnKey(17), rvdba::RVDBF_C_Bitrate);
  EXPECT_TRUE(GetColumnKey(30).IsEmpty()) << "Info shows no database column";
  EXPECT_TRUE(GetColumnKey(36).IsEmpty());
}

// Bit 0 of a column's mask decides here: 0x085 has it, 0x17E does not.
TEST(ColumnKinds, ChooserAndEditing) {
  struct Row {
    int column;
    BOOL selectable;
    const char* what;
  };
  const Row rows[] = {
      {0, TRUE, "0x1FF"}, {5, FALSE, "mask 0"}, {17, FALSE, "0x17E has no bit 0"},
      {21, TRUE, "0x085"}, {28, TRUE, "0x003"}, {36, FALSE, "outside"},
  };
  for (const Row& row : rows) EXPECT_EQ(IsColumnSelectable(row.column), row.selectable) << row.what;
  // The owner column depends on the running configuration, so the expected value is worked out
  // from it; no configuration manager counts as no per-user profiles.
  const bool perUser = GetConfigurationManager() && GetConfigurationManager()->GetProfileMode() == 1;
  EXPECT_EQ(IsColumnSelectable(35), perUser ? TRUE : FALSE) << "the owner only with per-user profiles";

  // Whether a column can be edited is asked for a column together with a file type, so both are
  // passed.
  constexpr DWORD kJpeg = 27, kMp3 = 3;
  EXPECT_TRUE(IsColumnEditable(0, kMp3));
  EXPECT_TRUE(IsColumnEditable(9, kJpeg));
  EXPECT_FALSE(IsColumnEditable(27, kMp3)) << "track: its edit mask 0x17E has no bit 0";
  EXPECT_FALSE(IsColumnEditable(2, kMp3)) << "the length is never edited";
  EXPECT_FALSE(IsColumnEditable(11, kJpeg)) << "last modified: its edit mask is 0";
  EXPECT_FALSE(IsColumnEditable(36, kJpeg));
}

}  // namespace
