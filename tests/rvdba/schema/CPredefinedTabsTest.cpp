/*
 * Checks the catalogue of built-in tables and columns and the SQL text built from it. A set of
 * column ids is the common currency: the catalogue maps a single id to its column, a collection
 * turns a set into a column list and the joins it needs, and GetColumnPosition tells where a
 * column stands in the resulting select list. Failures arrive as exceptions that carry an error
 * code and the method they came from.
 */
#include "rvdba/schema/CPredefinedTabs.h"

#include <gtest/gtest.h>

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/schema/CColCollection.h"
#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CTable.h"

namespace rvdba {
namespace {

// Each join text brings its own blank at both ends, so two joins in a row are separated by two
// blanks in the expected strings.
const std::string kVolume = " LEFT JOIN T_Volume ON T_Volume.C_VolumeID=C_RefVolumeID ";
const std::string kDirectory = " LEFT JOIN T_Directory ON T_Directory.C_DirectoryID=C_RefDirectoryID ";

TEST(CPredefinedTabs, EveryIdButTwoHasOneColumn) {
  const CPredefinedTabs& tabs = CPredefinedTabs::Catalogue();
  for (size_t id = 0; id < 68; ++id) {
    const CColumn* column = tabs.FindColumn(CRVDBCol(id));
    // Ids 8 and 46 belong to no column. The other 66 ids from 0 to 67 must lead to a column that
    // names the same id, which catches two entries swapped in the catalogue.
    if (id == 8 || id == 46) {
      EXPECT_EQ(column, nullptr) << id;
    } else {
      ASSERT_NE(column, nullptr) << id;
      EXPECT_EQ(column->IdSet(), CRVDBCol(id));
    }
  }
  // The lookup wants a set of exactly one id; two known ids together find nothing.
  EXPECT_EQ(tabs.FindColumn(CRVDBCol::Of({0, 9})), nullptr);
  EXPECT_TRUE(tabs.AreColumnsKnown(RVDBF_None));
  EXPECT_TRUE(tabs.AreColumnsKnown(RVDBF_Path | RVDBF_C_Count));
  // One unknown id is enough to make the whole set unknown, while the empty set above counts as
  // known.
  EXPECT_FALSE(tabs.AreColumnsKnown(RVDBF_C_FileID | RVDBF_CategoryName));
  EXPECT_EQ(tabs.Members().size(), 22u);
}

TEST(CColCollection, ColumnAndJoinTexts) {
  const struct {
    CRVDBCol set;
    int kind;
    std::string columns;
    std::string joins;
  } cases[] = {
      {RVDBF_C_FileID, 0, "C_FileID", ""},
      {RVDBF_C_Filesize | RVDBF_C_MediaCreationTm, 2, "MIN(C_Filesize),MIN(C_MediaCreationTm)", ""},
      // The folder is joined before the volume, whose ON clause needs it.
      {RVDBF_C_Drive | RVDBF_C_VolumeName, 0, "C_Drive,C_VolumeName", kDirectory + kVolume},
      {RVDBF_C_VolumeName | RVDBF_C_Directory, 0, "C_Directory,C_VolumeName", kDirectory + kVolume},
      {RVDBF_C_Genre | RVDBF_C_Artist | RVDBF_C_Album, 4, "AVG(C_Genre),AVG(C_Artist),AVG(C_Album)",
       " LEFT JOIN T_Genre ON T_Genre.C_GenreID=C_RefGenreID  LEFT JOIN T_Artist ON T_Artist.C_ArtistID=C_RefArtistID "
       " LEFT JOIN T_Album ON T_Album.C_AlbumID=C_RefAlbumID "},
      {RVDBF_TempoAsInt | RVDBF_C_Count, 0, "CAST(C_Tempo AS INT),C_Count",
       " LEFT JOIN T_StreamInfo ON T_StreamInfo.C_RefFileID=C_FileID"},
  };
  for (const auto& c : cases) {
    const CColCollection collection(c.set);
    std::string columns, joins;
    // Kind 0 writes the bare column expressions, 2 wraps each in MIN and 4 in AVG. The order is
    // the collection's own: VolumeName combined with Directory still comes out as
    // C_Directory,C_VolumeName, since a set keeps no operand order.
    collection.GetColumnString(columns, c.kind);
    collection.GetJoinString(joins);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(joins, c.joins) << c.columns;
  }
}

TEST(CColCollection, SeenJoinsAreNotRepeated) {
  std::set<std::string> seen{kDirectory};
  std::string joins;
  // The set carries the joins a statement already has. The folder join is in it, so only the
  // volume join is written, and that one is then added, which takes the set from one entry to two.
  CColCollection(RVDBF_C_Drive | RVDBF_C_VolumeName).GetJoinString(joins, &seen);
  EXPECT_EQ(joins, kVolume);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(CColCollection, UnknownIdsAndKindsThrow) {
  // A column id without a column gives the general failure, even next to a known one. A kind
  // outside the range gives the invalid argument code although its column is known.
  const struct {
    CRVDBCol set;
    int kind;
    uint32_t code;
  } cases[] = {
      {CRVDBCol(8), 0, RVDB_E_FAIL},
      {RVDBF_C_FileID | RVDBF_CategoryName, 0, RVDB_E_FAIL},
      {RVDBF_C_FileID, 5, RVDB_E_INVALIDARG},
      {RVDBF_C_FileID, -1, RVDB_E_INVALIDARG},
  };
  for (const auto& c : cases) {
    std::string out;
    try {
      CColCollection(c.set).GetColumnString(out, c.kind);
      ADD_FAILURE() << "no exception for kind " << c.kind;
    } catch (const CIBPPExtensionException& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.Origin(), "CColCollection::GetColumnString");
    }
  }
  std::string joins;
  EXPECT_THROW(CColCollection(CRVDBCol(46)).GetJoinString(joins), CIBPPExtensionException);
}

TEST(CPredefinedTabs, ColumnPositionCountsSelectedIds) {
  const CRVDBCol select = CRVDBCol::Of({0, 9, 14});
  // Positions start at 1, as result columns do in Get. With 0, 9 and 14 selected, the media
  // creation time is third; an id that is not selected gives -1.
  EXPECT_EQ(GetColumnPosition(select, RVDBF_C_MediaCreationTm), 3);
  EXPECT_EQ(GetColumnPosition(select, RVDBF_C_FileID), 1);
  EXPECT_EQ(GetColumnPosition(select, RVDBF_C_Comment), -1);
  EXPECT_EQ(GetColumnPosition(select, RVDBF_C_Comment | RVDBF_C_Filesize), 2);
}

// Ids past the first word (the volume columns, the counts) count the
// selected ids of the words before them too.
TEST(CPredefinedTabs, ColumnPositionHoldsAcrossTheWords) {
  // The ids lie on both sides of the borders at 32 and 64, where a wrong word or shift would show.
  // If several ids are wanted, the first selected one counts: of 1, 40 and 67, id 1 is not
  // selected and 40 is the fourth selected id, so the result is 4.
  const CRVDBCol select = CRVDBCol::Of({0, 31, 32, 40, 63, 64, 67});
  const struct {
    CRVDBCol wanted;
    int position;
  } cases[] = {
      {CRVDBCol(31), 2},  {CRVDBCol(32), 3},           {CRVDBCol(63), 5},
      {CRVDBCol(64), 6},  {CRVDBCol(67), 7},           {CRVDBCol(66), -1},
      {CRVDBCol::Of({66, 67}), 7}, {CRVDBCol::Of({1, 67, 40}), 4}, {CRVDBCol(), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GetColumnPosition(select, c.wanted), c.position) << c.wanted.Text();
  EXPECT_EQ(GetColumnPosition(CRVDBCol(), CRVDBCol(5)), -1);
}

TEST(CColumn, DefinitionTexts) {
  const CTable* files = CPredefinedTabs::Catalogue().Table("t_files");
  ASSERT_NE(files, nullptr);
  std::string usage, year;
  const std::string clause = " COLLATE RV_WIN1252_NC ";
  for (const CColumn* c : files->Columns()) {
    // The flag puts ADD in front for use in ALTER TABLE. The collation clause is passed in both
    // calls, yet must not appear behind these two INT columns.
    if (std::string(c->Name()) == "C_UsageCounter") c->AppendDefinition(usage, false, clause);
    if (std::string(c->Name()) == "C_Year") c->AppendDefinition(year, true, clause);
  }
  EXPECT_EQ(usage, "C_UsageCounter INT DEFAULT 0");
  EXPECT_EQ(year, "ADD C_Year INT COMPUTED BY (C_MediaCreationTm/100000000000000)");
}

}  // namespace
}  // namespace rvdba
