/*
 * Builds search conditions through their factory functions, compares the SQL they write with
 * expected text and runs that SQL on the test database. A condition has two forms: a bare
 * predicate, and a table list with its WHERE part for a given set of columns. The helper Condition
 * owns the object and the result code of one factory call, so accepted and refused calls are
 * handled alike. Further tests cover arguments that must be refused and the combining of two
 * conditions, which must leave both operands unchanged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/base/CString.h"
#include "rvdba/client/FbException.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/conditions/CExtensionCnd.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;

// Holds the caller's reference of a condition.
struct Condition {
  // A refused factory call leaves the pointer null, so there is nothing to release in that case.
  ~Condition() {
    if (object) object->Release();
  }
  // The bare predicate, ready to stand after WHERE. It needs an object, so callers first make sure
  // that the factory succeeded.
  std::string Text() const {
    CString text;
    object->GetConditionText(text);
    return text.str();
  }
  // Goes from the interface to the implementing class, because the table list is not asked for
  // through the interface. The text starts with the tables, so the caller supplies SELECT and
  // FROM.
  std::string FromWhere(const CRVDBCol& columns) const {
    std::ostringstream out;
    CBaseCondition::From(object)->AppendFromWhere(out, &columns);
    return out.str();
  }
  IRVDBCondition* object = nullptr;
  // Starts as a failure, so a condition that no factory has filled does not look like a success.
  uint32_t result = RVDB_E_FAIL;
};

using Factory = std::function<uint32_t(IRVDBCondition**)>;

// The factory writes directly into the heap object, and the unique_ptr gives the reference a
// single owner that releases it once.
std::unique_ptr<Condition> Make(const Factory& factory) {
  auto condition = std::make_unique<Condition>();
  condition->result = factory(&condition->object);
  return condition;
}

// Both forms of the condition run on the database without an error.
void RunsOnTheDatabase(Condition& condition, const std::string& what) {
  // Comparing text alone would let invalid SQL pass if the expected string had the same error.
  // Here the engine has to accept it, and an exception becomes a test failure that shows the
  // predicate.
  try {
    FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE " + condition.Text());
    // The columns are spread over directory, title and volume, so the table list has to bring in
    // more than T_Files.
    FakeDatabase::Scalar("SELECT COUNT(*) FROM " +
                         condition.FromWhere(RVDBF_C_FileID | RVDBF_C_Directory | RVDBF_C_Title | RVDBF_C_VolumeName));
  } catch (const fb::FbException& error) {
    ADD_FAILURE() << what << ": " << error.what() << "\n" << condition.Text();
  }
}

// Each case pairs a factory call with the exact predicate it must write, spaces and tabs included.
// Changing the SQL a condition writes therefore means changing its text here as well.
TEST(Conditions, GoldenPredicatesThatRunOnTheDatabase) {
  FakeDrives drives;
  FakeDatabase database;
  // The collation, the user id and the volume serial depend on the environment, so they are read
  // at run time and inserted into the expected texts.
  const std::string collation = CDBAccessMap::Instance().GetCollation_intern(1);
  const std::string user = std::to_string(CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID());
  // The serial is written as a signed number, so one with its top bit set appears as a negative
  // value.
  const std::string serial = std::to_string(static_cast<int32_t>(FakeDrives::kSystemSerial));
  const int noValueSize = 1;
  // The third field of SYSTEMTIME is the day of the week, so this is 14 July 2005, 13:05:09.250,
  // and not the fourth.
  SYSTEMTIME july{2005, 7, 4, 14, 13, 5, 9, 250};
  // Some values become ranges. An integer tempo of 120 matches from 119.5 up to but excluding
  // 120.5, while the float form compares with 120 exactly. Media times are stored as 18-digit
  // text, so the year 2005 runs from 200500000000000000 up to 200600000000000000; month and day 00
  // sort before any real date. Later than 2005 therefore compares with the 2006 bound.
  const struct Case {
    const char* what;
    // After the value comes the comparator. The cases show 0 as equal, 1 as not equal, 2 as less
    // and 3 as greater. On text, 6 means containing and 8 starting with. On flag columns, 6 asks
    // for all the given bits and 7 for none of them, so 5 with comparator 6 gives
    // bin_and(C_FileFlags,5)=5.
    Factory make;
    // Quotes in values are doubled in the predicate: O'Neil is written as O''Neil. For times, the
    // resolution sets the bounds: a day runs from its first to its last instant, and 14 July at
    // month resolution with comparator 2 means before 1 July.
    std::string text;
  } cases[] = {
      {"tempo 120 as integer",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &RVDBF_C_Tempo, 120, 0); },
       "(C_FileID IN (SELECT C_RefFileID FROM T_StreamInfo WHERE (C_Tempo>=119.500000 AND C_Tempo<120.500000)))"},
      {"tempo 120 as float",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionFloat(o, &RVDBF_C_Tempo, 120.0f, 0); },
       "(C_FileID IN (SELECT C_RefFileID FROM T_StreamInfo WHERE C_Tempo='120.000000'))"},
      {"artist O'Neil, case-sensitive",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_Artist, "O'Neil", 0, 1); },
       "(C_RefArtistID = (SELECT C_ArtistID FROM T_Artist WHERE (C_Artist)='O''Neil'))"},
      {"artist O'Neil, any case",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_Artist, "O'Neil", 0, 0); },
       "(C_RefArtistID IN (SELECT C_ArtistID FROM T_Artist WHERE UPPER(C_Artist " + collation + ")=UPPER('O''Neil' " +
           collation + ")))"},
      {"title containing holiday",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_Title, "holiday", 6, 1); },
       "((C_Title) CONTAINING 'holiday')"},
      {"year 2005 as text",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_Year, "2005", 0, 0); },
       "(C_MediaCreationTm>='200500000000000000' AND C_MediaCreationTm<'200600000000000000')"},
      {"year 2005 as integer",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &RVDBF_C_Year, 2005, 3); },
       "(C_MediaCreationTm>'200600000000000000')"},
      {"size IS NOT null",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt64(o, &RVDBF_C_Filesize, nullptr, 1); },
       "(C_Filesize IS NOT null)"},
      {"size above 1000000",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &RVDBF_C_Filesize, 1000000, 3); },
       "(C_Filesize>1000000)"},
      {"flags comparator 6",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &RVDBF_C_FileFlags, 5, 6); },
       "(bin_and(C_FileFlags,5)=5)"},
      {"flags comparator 7",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &RVDBF_C_FACFlags, 3, 7); },
       "(bin_and(C_FACFlags,3)=0)"},
      {"volume name",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_VolumeName, "stick", 8, 0); },
       "(C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_RefVolumeID IN ( SELECT C_VolumeID FROM "
       "T_Volume WHERE C_Volumename STARTING 'stick')))"},
      {"no artist",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_Artist, nullptr, 0, 0); },
       "(C_RefArtistID  IS  null)"},
      {"media time of a day",
       [&](IRVDBCondition** o) { return RVDBCreateColumnConditionTime(o, &RVDBF_C_MediaCreationTm, &july, 0, 1); },
       "( (C_MediaCreationTm >= '200507140000000000' AND C_MediaCreationTm <= '200507142359599990') )"},
      {"media time before a month",
       [&](IRVDBCondition** o) { return RVDBCreateColumnConditionTime(o, &RVDBF_C_MediaCreationTm, &july, 2, 2); },
       "( C_MediaCreationTm < '200507010000000000')"},
      {"path of a file",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_Path, "C:\\a'b\\c.jpg", 0, 0); },
       "(C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory='\\a''b\\') AND C_RefFilenameID IN "
       "(SELECT C_FilenameID FROM T_Filename WHERE C_Filename='c.jpg'))"},
      {"file it's.jpg",
       [](IRVDBCondition** o) { return RVDBCreateFileCondition(o, "C:\\Photos\\it's.jpg"); },
       "(C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE T_Directory.C_Directory='\\Photos\\' AND "
       "C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE T_Volume.C_VolumeSerial='" + serial +
           "' AND T_Volume.C_Location='1'))\t\t\t AND C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename WHERE "
           "T_Filename.C_Filename='it''s.jpg'))"},
      {"file on a share",
       [](IRVDBCondition** o) { return RVDBCreateFileCondition(o, "\\\\server\\share\\a\\b.jpg"); },
       "(C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE T_Directory.C_Directory='\\a\\' AND "
       "C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE T_Volume.C_Drive='\\\\server\\share\\' AND "
       "T_Volume.C_Location='4'))\t\t\t AND C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename WHERE "
       "T_Filename.C_Filename='b.jpg'))"},
      {"folder without final backslash",
       [](IRVDBCondition** o) { return RVDBCreateDirectoryCondition(o, "C:\\Photos\\2005"); },
       "(C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE T_Directory.C_Directory='\\Photos\\2005\\'  AND "
       "C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE (T_Volume.C_Location='1' AND T_Volume.C_VolumeSerial='" +
           serial + "'))))"},
      {"extension o'k", [](IRVDBCondition** o) { return RVDBCreateExtensionCondition(o, "o'k"); },
       "(C_RefExtensionID=(SELECT C_ExtensionID FROM T_Extension WHERE C_Extension='o''k'))"},
      {"location 1",
       [](IRVDBCondition** o) { return RVDBCreateLocationCondition(o, 3, 1); },
       " (C_RefDirectoryID IN ( SELECT C_DirectoryID FROM T_Directory WHERE bin_and(C_DirectoryType,3)=C_DirectoryType "
       "AND C_RefVolumeID IN (SELECT C_VolumeID FROM T_Volume WHERE C_Location=1)))"},
      {"media type", [](IRVDBCondition** o) { return RVDBCreateMediatypeCondition(o, 2); },
       "C_RefExtensionID IN (SELECT C_ExtensionID FROM T_Extension WHERE bin_and(C_MediatypeFlags,2)!=0)"},
      {"category", [](IRVDBCondition** o) { return RVDBCreateCategoryCondition(o, 7, 0); },
       " (EXISTS (SELECT C_RefFileID FROM T_CatAssign WHERE T_CatAssign.C_RefFileID=T_Files.C_FileID AND "
       "C_RefCategoryID=7))"},
      {"category and below", [](IRVDBCondition** o) { return RVDBCreateCategoryCondition(o, 7, 1); },
       "(C_FileID IN ( SELECT C_CatAFileID FROM SP_GET_CAT_MEMBERS('7') ))"},
      {"visible to the current user", [](IRVDBCondition** o) { return RVDBCreateVisibilityCondition(o, 1, 1, 0); },
       "( (C_RefUserID IS NULL OR C_RefUserID=" + user + ") AND bin_and(C_FileFlags,11)=0)"},
  };
  (void)noValueSize;
  for (const auto& c : cases) {
    auto condition = Make(c.make);
    // A fatal check, since the lines below use the object and would have a null pointer if the
    // factory had refused.
    ASSERT_EQ(condition->result, RVDB_OK) << c.what;
    EXPECT_EQ(condition->Text(), c.text) << c.what;
    RunsOnTheDatabase(*condition, c.what);
  }
  // Month bounds of file times are real dates.
  for (const CRVDBCol* column : {&RVDBF_C_LastWriteTime, &RVDBF_C_CreationTime}) {
    // No expected text is given for these columns. The engine has to accept the bounds when the
    // statement runs, which a date with month or day 00 would not survive.
    for (int resolution : {2, 3}) {
      auto condition =
          Make([&](IRVDBCondition** o) { return RVDBCreateColumnConditionTime(o, column, &july, 0, resolution); });
      ASSERT_EQ(condition->result, RVDB_OK) << resolution;
      RunsOnTheDatabase(*condition, "file time");
    }
  }
}

// Two refusals are kept apart. RVDB_E_INVALIDARG stands for a value, comparator or resolution that
// makes no sense, and RVDB_E_NOT_SUPPORTED for a request the column conditions do not offer, such
// as more than one column at once.
TEST(Conditions, RefusedColumnsComparatorsAndValues) {
  FakeDatabase database;
  // A column set with two members. Each typed factory takes one column, so all five are tried with
  // this set.
  const CRVDBCol two = RVDBF_C_Title | RVDBF_C_Artist;
  SYSTEMTIME day{2005, 7, 4, 14, 0, 0, 0, 0};
  // The 64-bit factory takes its value by address, since a null pointer there means no value.
  // Having no value goes with equal and not equal, but not with an ordering such as less than.
  const int64_t big = 5;
  const struct Case {
    const char* what;
    Factory make;
    uint32_t result;
  } cases[] = {
      {"no value with <",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionIntOrNull(o, &RVDBF_C_Filesize, nullptr, 2); },
       RVDB_E_INVALIDARG},
      {"flags with <", [](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &RVDBF_C_FileFlags, 1, 2); },
       RVDB_E_INVALIDARG},
      {"bitrate abc",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_C_Bitrate, "abc", 0, 0); },
       RVDB_E_INVALIDARG},
      {"resolution 4",
       [&](IRVDBCondition** o) { return RVDBCreateColumnConditionTime(o, &RVDBF_C_MediaCreationTm, &day, 0, 4); },
       RVDB_E_INVALIDARG},
      {"two columns, int", [&](IRVDBCondition** o) { return RVDBCreateColumnConditionInt(o, &two, 1, 0); },
       RVDB_E_NOT_SUPPORTED},
      {"two columns, int64", [&](IRVDBCondition** o) { return RVDBCreateColumnConditionInt64(o, &two, &big, 0); },
       RVDB_E_NOT_SUPPORTED},
      {"two columns, float", [&](IRVDBCondition** o) { return RVDBCreateColumnConditionFloat(o, &two, 1, 0); },
       RVDB_E_NOT_SUPPORTED},
      {"two columns, text", [&](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &two, "x", 0, 0); },
       RVDB_E_NOT_SUPPORTED},
      {"two columns, time",
       [&](IRVDBCondition** o) { return RVDBCreateColumnConditionTime(o, &two, &day, 0, 0); }, RVDB_E_NOT_SUPPORTED},
      {"path with comparator 10",
       [](IRVDBCondition** o) { return RVDBCreateColumnConditionString(o, &RVDBF_Path, "C:\\a.jpg", 10, 0); },
       RVDB_E_NOT_SUPPORTED},
      {"empty folder path", [](IRVDBCondition** o) { return RVDBCreateDirectoryCondition(o, ""); }, RVDB_E_INVALIDARG},
      {"null file path", [](IRVDBCondition** o) { return RVDBCreateFileCondition(o, nullptr); }, RVDB_E_INVALIDARG},
      {"share kind without share",
       [](IRVDBCondition** o) { return RVDBCreateFileConditionForVolume(o, "\\\\a\\b\\c.jpg", 0, "", 4); },
       RVDB_E_INVALIDARG},
  };
  for (const auto& c : cases) {
    auto condition = Make(c.make);
    EXPECT_EQ(condition->result, c.result) << c.what;
    // A refusal must also leave the result pointer null, or the destructor of Condition would
    // release something that was not handed out.
    EXPECT_EQ(condition->object, nullptr) << c.what;
  }
}

// The last argument of RVDBCombineConditions is 0 for AND and 1 for OR. Two extension conditions
// joined with 0 are a special case: they merge into one condition that accepts either extension,
// as a file has just one and a literal AND would match nothing.
TEST(Conditions, CombiningLeavesBothPartsAsTheyWere) {
  FakeDrives drives;
  // Declared before the conditions and so destroyed after them. A merged condition removes its
  // view when it is released, which needs the connection.
  FakeDatabase database;
  auto jpg = Make([](IRVDBCondition** o) { return RVDBCreateExtensionCondition(o, "jpg"); });
  auto png = Make([](IRVDBCondition** o) { return RVDBCreateExtensionCondition(o, "png"); });
  const std::string jpgText = jpg->Text();
  // Kept outside the block so that the view can still be looked up by name after the condition has
  // gone.
  std::string view;
  {
    auto both = Make([&](IRVDBCondition** o) { return RVDBCombineConditions(o, jpg->object, png->object, 0); });
    ASSERT_EQ(both->result, RVDB_OK);
    // The merge must build a new object. Extending the first operand in place would change a
    // condition its caller still uses.
    EXPECT_NE(both->object, jpg->object);
    auto* merged = dynamic_cast<CExtensionCnd*>(CBaseCondition::From(both->object));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->MergeCount(), 2);
    EXPECT_EQ(merged->ExtensionPredicate(), "C_Extension='jpg' OR C_Extension='png'");
    // The text is requested before the view name is read, so the test shows the view to exist
    // after that call and says nothing about an earlier moment.
    const std::string text = both->Text();
    view = merged->ViewName();
    ASSERT_EQ(view.rfind("DYN_VIEW_", 0), 0u) << view;
    // Nine characters of prefix plus four that vary.
    EXPECT_EQ(view.size(), 13u);
    EXPECT_EQ(text, "(EXISTS (SELECT * FROM " + view + " WHERE C_ExtensionID=T_Files.c_refextensionid))");
    // Looks in the engine's own list of relations, because the text could name a view that was not
    // created.
    EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='" + view + "'"), 1);
    RunsOnTheDatabase(*both, "merged extensions");
  }
  EXPECT_EQ(jpg->Text(), jpgText) << "the first operand is unchanged";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='" + view + "'"), 0)
      << "the view goes with the condition";

  // AND: the first part writes the tables, unless it is itself combined.
  auto folder = Make([](IRVDBCondition** o) { return RVDBCreateDirectoryCondition(o, "C:\\Photos\\"); });
  // An extension and a folder are different kinds, so they are not merged but joined as two
  // predicates inside one pair of brackets.
  auto inner = Make([&](IRVDBCondition** o) { return RVDBCombineConditions(o, jpg->object, folder->object, 0); });
  auto outer = Make([&](IRVDBCondition** o) { return RVDBCombineConditions(o, inner->object, png->object, 0); });
  EXPECT_EQ(inner->Text(), "(" + jpgText + " AND " + folder->Text() + ")");
  // The first operand is itself combined, so the plain png condition writes the table list and its
  // predicate comes first, followed by the whole inner text. The operands thus appear in the
  // reverse of the order in which they were passed.
  EXPECT_EQ(outer->FromWhere(RVDBF_C_FileID),
            " T_Files  WHERE (C_RefExtensionID=(SELECT C_ExtensionID FROM T_Extension WHERE C_Extension='png')) AND  " +
                inner->Text());
  auto either = Make([&](IRVDBCondition** o) { return RVDBCombineConditions(o, folder->object, png->object, 1); });
  EXPECT_EQ(either->Text(), "(" + folder->Text() + " OR " + png->Text() + ")");
  for (auto* c : {inner.get(), outer.get(), either.get()}) RunsOnTheDatabase(*c, "combined");
  // Location 5 puts no restriction on the files, unlike location 1 in the expected texts above.
  // The predicate is empty, and the full form must then leave out WHERE altogether, as the word
  // with nothing after it would be a syntax error.
  auto location = Make([](IRVDBCondition** o) { return RVDBCreateLocationCondition(o, 3, 5); });
  EXPECT_EQ(location->Text(), "");
  EXPECT_EQ(location->FromWhere(RVDBF_C_FileID).find("WHERE"), std::string::npos);
}

}  // namespace
}  // namespace rvdba
