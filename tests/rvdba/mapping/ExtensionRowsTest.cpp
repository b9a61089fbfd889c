/*
 * Stores extension rows through their objects and checks the outcome two ways: with isql, which
 * reads the table apart from those objects, and with the reader that hands the rows back. The
 * database object comes first in each test because it opens the shared connection and empties the
 * tables.
 */
#include "rvdba/mapping/CExtension.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/CString.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBExtensions.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;

TEST(ExtensionRows, CommitInsertsOnceAndThenUpdates) {
  FakeDatabase database;
  IRVDBExtension* jpg = nullptr;
  ASSERT_EQ(RVDBCreateExtension(&jpg, "jpg"), RVDB_OK);
  int id = 0;
  EXPECT_EQ(jpg->GetExtensionID(&id), RVDB_E_FAIL);
  jpg->SetExtensionFlags(5);
  jpg->SetMediatypeFlags(2);
  ASSERT_EQ(jpg->Commit(), RVDB_OK);
  ASSERT_EQ(jpg->GetExtensionID(&id), RVDB_OK);
  jpg->SetExtensionFlags(9);
  ASSERT_EQ(jpg->Commit(), RVDB_OK);
  jpg->Release();
  // With no WHERE in the query, a second Commit that inserted again would bring three more values
  // and fail the comparison.
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_ExtensionID, C_ExtensionFlags, C_MediatypeFlags FROM T_Extension;"),
            (std::vector<std::string>{std::to_string(id), "9", "2"}));

  // Flags never set leave C_ExtensionFlags as the row has it.
  IRVDBExtension* quoted = nullptr;
  ASSERT_EQ(RVDBCreateExtension(&quoted, "o'k"), RVDB_OK);
  quoted->SetMediatypeFlags(4);
  ASSERT_EQ(quoted->Commit(), RVDB_OK);
  quoted->Release();
  EXPECT_EQ(FakeDatabase::Isql("SELECT COALESCE(C_ExtensionFlags, -1), C_MediatypeFlags FROM T_Extension WHERE "
                               "C_Extension='o''k';"),
            (std::vector<std::string>{"-1", "4"}));

  // Null and 256 characters are refused at creation, but an empty text gets an object that only
  // Commit refuses, so this one still needs its Release.
  IRVDBExtension* bad = nullptr;
  EXPECT_EQ(RVDBCreateExtension(&bad, nullptr), RVDB_E_INVALIDARG);
  EXPECT_EQ(RVDBCreateExtension(&bad, std::string(256, 'x').c_str()), RVDB_E_INVALIDARG);
  ASSERT_EQ(RVDBCreateExtension(&bad, ""), RVDB_OK);
  EXPECT_EQ(bad->Commit(), RVDB_E_INVALIDARG);
  bad->Release();
}

TEST(ExtensionRows, ReaderReturnsEveryRowOncePerExecute) {
  FakeDatabase database;
  for (const char* text : {"png", "tif", "mp3"}) {
    IRVDBExtension* extension = nullptr;
    ASSERT_EQ(RVDBCreateExtension(&extension, text), RVDB_OK);
    extension->SetExtensionFlags(text[0]);
    ASSERT_EQ(extension->Commit(), RVDB_OK);
    extension->Release();
  }
  IRVDBExtensions* reader = nullptr;
  ASSERT_EQ(RVDBCreateExtensions(&reader), RVDB_OK);
  IRVDBExtension* row = nullptr;
  EXPECT_EQ(reader->Fetch(&row), RVDB_E_FAIL) << "before Execute";
  // The second run shows that Execute starts over after Fetch has run to the end.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(reader->Execute(), RVDB_OK);
    std::map<std::string, int> rows;
    while (reader->Fetch(&row) == RVDB_OK) {
      CString text;
      int flags = 0;
      row->GetExtension(&text);
      row->GetExtensionFlags(&flags);
      // emplace answers false for a key it already holds, so a row delivered twice fails here
      // instead of vanishing in the map.
      EXPECT_TRUE(rows.emplace(text.str(), flags).second) << text.str();
      row->Release();
    }
    EXPECT_EQ(rows, (std::map<std::string, int>{{"mp3", 'm'}, {"png", 'p'}, {"tif", 't'}})) << run;
  }
  reader->Release();
}

}  // namespace
}  // namespace rvdba
