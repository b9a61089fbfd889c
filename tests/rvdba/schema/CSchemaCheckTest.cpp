/*
 * Runs the schema check against real Firebird databases, either new ones or copies of a template
 * that already has the schema, and looks at what it changed. Results are read from the system
 * tables and from the trace, where the check writes the statements it issues. Run starts and ends
 * its transaction itself, so a test starts a new one before it queries; VerifyAll works in the
 * caller's transaction and leaves it open. Changes made beforehand are committed with Renew so
 * that the check finds them.
 */
#include "rvdba/schema/CSchemaCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CTrigger.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba {
namespace {

// Expects a statement that yields a row and runs it in the given transaction, which must be
// started. The value therefore includes uncommitted changes of that same transaction.
int64_t Scalar(fb::FbDatabase& db, fb::FbTransaction& tr, const std::string& sql) {
  fb::FbStatement st(db, tr, sql);
  st.Execute();
  EXPECT_TRUE(st.Fetch()) << sql;
  int64_t n = -1;
  st.Get(1, n);
  return n;
}

TEST(CSchemaCheck, FreshDatabaseGetsTheWholeSchema) {
  test::TestDatabase t;
  CPredefinedTabs tables;
  // Caught here only so that the engine's own message appears in the test output.
  try {
    CSchemaCheck::Run(t.Tr(), t.Db(), tables);
  } catch (const fb::FbException& e) {
    FAIL() << e.what();
  }
  t.Tr().Start();
  // The 21 tables and the one view together are the 22 members of the catalogue. Whoever adds a
  // built-in object has to raise the matching count here.
  const struct {
    const char* sql;
    int64_t count;
  } cases[] = {
      {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL", 21},
      {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL", 1},
      {"SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0", 29},
      {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0", 20},
      {"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING 'I_'", 6},
      {"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY','UNIQUE','FOREIGN KEY') AND RDB$RELATION_NAME NOT STARTING 'RDB$' AND RDB$RELATION_NAME NOT STARTING 'SEC$' AND RDB$RELATION_NAME NOT STARTING 'MON$'", 60},
      {"SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0", 16},
      {"SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$SYSTEM_FLAG = 0", 9},
      {"SELECT COUNT(*) FROM RDB$COLLATIONS WHERE RDB$COLLATION_NAME STARTING 'RV_'", 15},
      {"SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Scalar(t.Db(), t.Tr(), c.sql), c.count) << c.sql;
}

}  // namespace
}  // namespace rvdba

namespace rvdba {
namespace {

// The texts that introduce a statement in the trace. The one for new tables ends in a line break
// because its statement begins on the following line.
const char* const kPrefixes[] = {"CStoredProcedure::Create: ", "Execute_intern: ", "CConstraint::Create: ",
                                 "CTable::CreateNewTable:\n", "CTable::Create executes: "};

// The statements the check traced, each cut to its first line.
std::vector<std::string> TracedStatements(const std::string& trace) {
  std::vector<std::string> found;
  for (size_t at = 0; at < trace.size();) {
    size_t best = std::string::npos;
    const char* prefix = nullptr;
    for (const char* p : kPrefixes) {
      const size_t hit = trace.find(p, at);
      // npos is the largest value, so a prefix that is not found never wins and the nearest hit
      // remains. Taking the nearest one keeps the statements in the order in which they were
      // issued.
      if (hit < best) best = hit, prefix = p;
    }
    if (best == std::string::npos) break;
    const size_t start = best + std::strlen(prefix);
    const size_t end = trace.find('\n', start);
    // Drops the line break at the end of a prefix, so that each entry is a single line such as
    // "CTable::CreateNewTable:" followed by the first line of the statement.
    found.push_back(std::string(prefix).substr(0, std::strlen(prefix) - (prefix[std::strlen(prefix) - 1] == '\n')) +
                    trace.substr(start, end - start));
    // Goes on right behind the prefix, so each pass moves forward and the loop ends.
    at = start;
  }
  return found;
}

// Collects the trace for as long as it lives. Stream and level are set through static calls and
// thus shared by the whole process: two captures must not overlap, because the end of one switches
// the trace off for the other.
class TraceCapture {
 public:
  TraceCapture() {
    CRVDBTrace::SetStream(&out_);
    CRVDBTrace::SetLevel(4);
  }
  ~TraceCapture() {
    // The stream is detached here, before out_ itself is destroyed, so the trace never keeps a
    // pointer to a dead stream.
    CRVDBTrace::SetLevel(-1);
    CRVDBTrace::SetStream(nullptr);
  }
  std::vector<std::string> Statements() const { return TracedStatements(out_.str()); }

 private:
  std::ostringstream out_;
};

// A text shorter than the head compares as different, so no length check is needed.
bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

TEST(CSchemaCheck, SecondCheckIssuesNoDdl) {
  test::TestDatabase t(test::SchemaTemplate());
  CPredefinedTabs tables;
  TraceCapture trace;
  // VerifyAll rather than Run, because the query below asks for the record changes of
  // CURRENT_TRANSACTION and must still be in the transaction that did the check.
  CSchemaCheck::VerifyAll(t.Tr(), t.Db(), tables);
  EXPECT_TRUE(trace.Statements().empty());
  EXPECT_EQ(Scalar(t.Db(), t.Tr(),
                   "SELECT R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES "
                   "FROM MON$TRANSACTIONS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$STAT_ID "
                   "WHERE T.MON$TRANSACTION_ID = CURRENT_TRANSACTION"),
            0);
}

// Each case spoils one object in a fresh copy and lists the statements that must repair it. The
// built-in version of SP_COPY_ENTRY is 10: a record with 9 or no description at all leads to an
// ALTER, whereas 11, a record of size 50 or a foreign text leaves the procedure alone.
TEST(CSchemaCheck, RenewsExactlyTheOutdatedObjects) {
  const struct {
    const char* setup;
    std::vector<std::string> statements;
    const char* what;
  } cases[] = {
      {"COMMENT ON PROCEDURE SP_COPY_ENTRY IS 'RVDB:104:9:reaction on entry copy'",
       {"CStoredProcedure::Create: ALTER PROCEDURE SP_COPY_ENTRY"}, "older procedure version"},
      {"COMMENT ON PROCEDURE SP_COPY_ENTRY IS NULL", {"CStoredProcedure::Create: ALTER PROCEDURE SP_COPY_ENTRY"},
       "procedure without description"},
      {"COMMENT ON PROCEDURE SP_COPY_ENTRY IS 'RVDB:50:1:short'", {}, "shorter record left alone"},
      {"COMMENT ON PROCEDURE SP_COPY_ENTRY IS 'RVDB:104:11:newer'", {}, "newer version left alone"},
      {"COMMENT ON PROCEDURE SP_COPY_ENTRY IS 'my own note'", {}, "foreign description left alone"},
      {"ALTER TRIGGER TR_ON_INSERT_USER INACTIVE", {"Execute_intern: ALTER TRIGGER TR_ON_INSERT_USER ACTIVE"},
       "deactivated trigger"},
      {"COMMENT ON TRIGGER TR_ON_INSERT_DIR IS 'RVDB:104:7:x'", {"Execute_intern: ALTER TRIGGER TR_ON_INSERT_DIR ACTIVE"},
       "older trigger"},
      {"COMMENT ON INDEX UK_TVolume IS NULL",
       {"CConstraint::Create: ALTER TABLE T_Volume ADD CONSTRAINT UK_TVolume UNIQUE (C_UniqueVolume)"},
       "versioned key without description"},
      {"COMMENT ON INDEX PK_TFiles IS NULL", {}, "unversioned key"},
      {"CREATE TABLE T_Mine(X INT)", {}, "a user's own table"},
  };
  for (const auto& c : cases) {
    test::TestDatabase t(test::SchemaTemplate());
    fb::FbStatement(t.Db(), t.Tr()).ExecuteImmediate(c.setup);
    t.Renew();
    CPredefinedTabs tables;
    std::vector<std::string> traced;
    {
      // The inner block ends this capture before the second one begins.
      TraceCapture trace;
      CSchemaCheck::Run(t.Tr(), t.Db(), tables);
      traced = trace.Statements();
    }
    // Must stop the test on a difference, since the loop below uses the same index for both lists.
    ASSERT_EQ(traced.size(), c.statements.size()) << c.what;
    for (size_t i = 0; i < traced.size(); ++i) EXPECT_TRUE(StartsWith(traced[i], c.statements[i])) << traced[i];
    // Renewed objects carry their built-in version: the next check is quiet.
    TraceCapture again;
    CSchemaCheck::Run(t.Tr(), t.Db(), tables);
    EXPECT_TRUE(again.Statements().empty()) << c.what;
  }
}

TEST(CSchemaCheck, ExistingUnversionedObjectsStayAsTheDatabaseHasThem) {
  test::TestDatabase t(test::SchemaTemplate());
  fb::FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("ALTER EXCEPTION E_NO_HARD_LINK_BASE 'a message of my own'");
  st.ExecuteImmediate("SET GENERATOR G_CategoryID TO 50");
  st.ExecuteImmediate("DROP INDEX I_Drive");
  // The drop is committed before an index of the same name is created on another column. The check
  // goes by the name, finds it present and does not compare the columns.
  t.Renew();
  st.ExecuteImmediate("CREATE INDEX I_Drive ON T_Volume(C_VolumeName)");
  t.Renew();
  CPredefinedTabs tables;
  CSchemaCheck::Run(t.Tr(), t.Db(), tables);
  t.Tr().Start();
  fb::FbStatement message(t.Db(), t.Tr(),
                          "SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_NO_HARD_LINK_BASE'");
  message.Execute();
  ASSERT_TRUE(message.Fetch());
  std::string text;
  message.Get(1, text);
  EXPECT_EQ(text, "a message of my own");
  // GEN_ID with a step of 0 reads the generator without moving it.
  EXPECT_EQ(Scalar(t.Db(), t.Tr(), "SELECT GEN_ID(G_CategoryID, 0) FROM RDB$DATABASE"), 50) << "never reset";
  // Unquoted names are stored in upper case, hence I_DRIVE and C_VOLUMENAME in the query.
  EXPECT_EQ(Scalar(t.Db(), t.Tr(),
                   "SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'I_DRIVE' "
                   "AND RDB$FIELD_NAME = 'C_VOLUMENAME'"),
            1)
      << "an index under the built-in name keeps its own column";
}

TEST(CTrigger, CreatedWithItsVersionRecordAndDropped) {
  test::TestDatabase t(test::SchemaTemplate());
  fb::FbStatement st(t.Db(), t.Tr());
  CTrigger trigger("DYN_TEST_TRIGGER", "T_User", "AFTER INSERT POSITION 0 AS BEGIN END", 3, "watch users");
  trigger.Create(st);
  // Version 3 and the description are stored together as the record "RVDB:104:3:watch users". The
  // same transaction sees the new trigger, so no commit is needed before the query.
  EXPECT_EQ(Scalar(t.Db(), t.Tr(),
                   "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'DYN_TEST_TRIGGER' "
                   "AND RDB$TRIGGER_INACTIVE = 0 AND RDB$DESCRIPTION = 'RVDB:104:3:watch users'"),
            1);
  trigger.Drop(st);
  EXPECT_EQ(Scalar(t.Db(), t.Tr(), "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'DYN_TEST_TRIGGER'"), 0);
}

TEST(CSchemaCheck, RenewedProcedureGetsItsVersionRecord) {
  test::TestDatabase t(test::SchemaTemplate());
  fb::FbStatement st(t.Db(), t.Tr());
  // With the description gone the check has no version to compare and treats the procedure as
  // outdated. It must write the complete record back, or the next check would alter it again.
  st.ExecuteImmediate("COMMENT ON PROCEDURE SP_COPY_ENTRY IS NULL");
  t.Renew();
  CPredefinedTabs tables;
  CSchemaCheck::Run(t.Tr(), t.Db(), tables);
  t.Tr().Start();
  st.Prepare("SELECT RDB$DESCRIPTION FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'SP_COPY_ENTRY'");
  st.Execute();
  ASSERT_TRUE(st.Fetch());
  std::string description;
  st.Get(1, description);
  EXPECT_EQ(description, "RVDB:104:10:reaction on entry copy");
}

TEST(CSchemaCheck, ExistingTableGetsMissingColumnsInOneAlter) {
  test::TestDatabase t;
  fb::FbStatement st(t.Db(), t.Tr());
  // Written without quotes, the name is stored as T_FILES, the same as the built-in T_Files, so
  // the check finds the table and only adds to it.
  st.ExecuteImmediate("CREATE TABLE T_FILES(C_FILEID INT NOT NULL, C_Mine INT)");
  st.ExecuteImmediate("CREATE TABLE T_Mine(X INT)");
  t.Renew();
  CPredefinedTabs tables;
  std::vector<std::string> traced;
  {
    TraceCapture trace;
    CSchemaCheck::Run(t.Tr(), t.Db(), tables);
    traced = trace.Statements();
  }
  int alters = 0, creates = 0;
  for (const std::string& s : traced) {
    // The " ,ADD " behind the first missing column shows that further columns follow in the same
    // statement. C_FileID is not added because the table has it already.
    if (StartsWith(s, "CTable::Create executes: ALTER TABLE T_Files ADD C_RefFilenameID INT NOT NULL ,ADD "))
      ++alters;
    if (StartsWith(s, "CTable::CreateNewTable")) ++creates;
    EXPECT_FALSE(StartsWith(s, "CTable::CreateNewTable") && s.find("T_Files(") != std::string::npos);
  }
  EXPECT_EQ(alters, 1);
  // 21 built-in tables less the existing T_Files.
  EXPECT_EQ(creates, 20) << "the other tables are created";
  t.Tr().Start();
  // The user's own column C_Mine is still there beside two that were added, one of them the
  // computed C_Year.
  EXPECT_EQ(Scalar(t.Db(), t.Tr(),
                   "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T_FILES' "
                   "AND RDB$FIELD_NAME IN ('C_MINE', 'C_LOCSONVEX', 'C_YEAR')"),
            3);
  EXPECT_EQ(Scalar(t.Db(), t.Tr(), "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_MINE'"), 1);
}

TEST(CSchemaCheck, FailedCheckLeavesNothingBehind) {
  test::TestDatabase t;
  fb::FbStatement st(t.Db(), t.Tr());
  // A view of the same name as a built-in table makes its creation fail.
  st.ExecuteImmediate("CREATE VIEW T_User(C_UserID) AS SELECT 1 FROM RDB$DATABASE");
  t.Renew();
  CPredefinedTabs tables;
  EXPECT_THROW(CSchemaCheck::Run(t.Tr(), t.Db(), tables), fb::FbException);
  // Run rolls back before it lets the exception out, so the caller gets a transaction that is not
  // started and has to start it again.
  EXPECT_FALSE(t.Tr().Started());
  t.Tr().Start();
  // No other built-in table may remain either, although the clash concerns T_User alone.
  EXPECT_EQ(Scalar(t.Db(), t.Tr(), "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_FILES'"), 0);
}

}  // namespace
}  // namespace rvdba
