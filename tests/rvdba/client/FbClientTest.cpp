/*
 * Runs the Firebird client wrappers for statements, transactions, blobs, events and services
 * against a real engine. Each test builds its own TestDatabase, which supplies a connection and a
 * running transaction. Renew commits that transaction and goes on with a new one, while statements
 * built on it remain usable. Tests call it after creating tables, because the engine lets later
 * statements use a new table once its creation is committed, and after inserts whose rows must be
 * seen from elsewhere.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rvdba/client/FbBlob.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbService.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba::fb {
namespace {

using rvdba::test::TestDatabase;

// The table name is pasted into the statement text, as a table cannot be a parameter. COUNT(*)
// yields one row even for an empty table, so a result of -1 means that no value was read.
int64_t CountRows(FbDatabase& db, FbTransaction& tr, const std::string& table) {
  FbStatement st(db, tr, "SELECT COUNT(*) FROM " + table);
  st.Execute();
  EXPECT_TRUE(st.Fetch());
  int64_t n = -1;
  st.Get(1, n);
  return n;
}

// Reads the settings back from the engine's own tables. The database default and the character set
// of the connection are separate, and both have to be UTF8 for text to pass without conversion.
TEST(FbClient, NewDatabaseIsUtf8WithLargePages) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr(),
                 "SELECT MON$PAGE_SIZE, (SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE), "
                 "(SELECT MON$CHARACTER_SET_ID FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION) "
                 "FROM MON$DATABASE");
  st.Execute();
  ASSERT_TRUE(st.Fetch());
  int32_t pageSize = 0;
  std::string charset;
  int32_t clientCharset = 0;
  st.Get(1, pageSize);
  st.Get(2, charset);
  st.Get(3, clientCharset);
  EXPECT_GE(pageSize, 8192);
  EXPECT_EQ(charset, "UTF8");
  EXPECT_EQ(clientCharset, 4) << "attachment character set UTF8";
}

// Sends one row of values and one of nulls through parameters of each type and reads them back.
// The integers include the smallest SMALLINT, -32768, and the largest INTEGER, 2147483647.
TEST(FbClient, TypedParametersRoundTripWithNulls) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate(
      "CREATE TABLE T_Types(K INT, S SMALLINT, I INTEGER, B BIGINT, D DOUBLE PRECISION, V VARCHAR(40), "
      "C CHAR(4), TS TIMESTAMP, DT DATE, BL BLOB SUB_TYPE TEXT)");
  t.Renew();
  // The last field counts tenths of a millisecond, so 1230 stands for 123 milliseconds.
  const FbTimestamp stamp{2023, 7, 14, 13, 5, 59, 1230};
  const FbDate day{1999, 12, 31};
  st.Prepare("INSERT INTO T_Types VALUES (?,?,?,?,?,?,?,?,?,?)");
  ASSERT_EQ(st.Parameters(), 10);
  st.Set(1, int32_t{1});
  st.Set(2, int16_t{-32768});
  st.Set(3, int32_t{2147483647});
  st.Set(4, int64_t{-9000000000000000000});
  st.Set(5, 2.5e-300);
  // Quotes, a semicolon and a comment mark are plain data here, because the value is bound and
  // does not become part of the statement text.
  st.Set(6, std::string("Grüße, 日本 'quoted'; -- x"));
  st.Set(7, std::string("ab"));
  st.Set(8, stamp);
  st.Set(9, day);
  st.Set(10, std::string("text in a blob"));
  st.Execute();
  st.Set(1, int32_t{2});
  // Parameter 1 keeps the key 2, so the ORDER BY puts the row of nulls second. The statement runs
  // again without being prepared anew.
  for (int i = 2; i <= 10; ++i) st.SetNull(i);
  st.Execute();
  t.Renew();

  // The key is left out of the selection, so column numbers are one lower than the parameter
  // numbers above: S was parameter 2 and is column 1.
  st.Prepare("SELECT S, I, B, D, V, C, TS, DT, BL FROM T_Types ORDER BY K");
  st.Execute();
  ASSERT_TRUE(st.Fetch());
  int16_t s = 0;
  int32_t i = 0;
  int64_t b = 0;
  double d = 0;
  std::string v, c, bl;
  FbTimestamp ts;
  FbDate dt;
  EXPECT_TRUE(st.Get(1, s));
  EXPECT_EQ(s, -32768);
  EXPECT_TRUE(st.Get(2, i));
  EXPECT_EQ(i, 2147483647);
  EXPECT_TRUE(st.Get(3, b));
  EXPECT_EQ(b, -9000000000000000000);
  EXPECT_TRUE(st.Get(4, d));
  EXPECT_DOUBLE_EQ(d, 2.5e-300);
  EXPECT_TRUE(st.Get(5, v));
  EXPECT_EQ(v, "Grüße, 日本 'quoted'; -- x");
  EXPECT_TRUE(st.Get(6, c));
  // A CHAR(4) column is padded with blanks to its declared length, so the two letters come back as
  // four characters.
  EXPECT_EQ(c, "ab  ");
  EXPECT_TRUE(st.Get(7, ts));
  EXPECT_EQ(ts, stamp);
  EXPECT_TRUE(st.Get(8, dt));
  EXPECT_EQ(dt, day);
  EXPECT_TRUE(st.Get(9, bl));
  EXPECT_EQ(bl, "text in a blob");

  ASSERT_TRUE(st.Fetch());
  for (int col = 1; col <= 9; ++col) EXPECT_TRUE(st.IsNull(col)) << "column " << col;
  v = "untouched";
  // Get reports a null by returning false and leaves the target alone, so a caller's default value
  // survives.
  EXPECT_FALSE(st.Get(5, v));
  EXPECT_EQ(v, "untouched");
  EXPECT_FALSE(st.Fetch());
}

// Each execution has one bad value, so its cause is clear: 40000 exceeds the SMALLINT limit of
// 32767, and four characters do not fit VARCHAR(3). Both are refused on execution, whereas a
// parameter number beyond the two in the statement is refused by Set itself.
TEST(FbClient, ValuesThatDoNotFitAreRefused) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("CREATE TABLE T_Small(S SMALLINT, V VARCHAR(3))");
  t.Renew();
  st.Prepare("INSERT INTO T_Small VALUES (?, ?)");
  st.Set(1, int32_t{40000});
  st.Set(2, std::string("abc"));
  EXPECT_THROW(st.Execute(), FbException);
  st.Set(1, int32_t{1});
  st.Set(2, std::string("abcd"));
  EXPECT_THROW(st.Execute(), FbException);
  EXPECT_THROW(st.Set(3, int32_t{1}), FbException);
}

TEST(FbClient, LargeBlobRoundTrips) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("CREATE TABLE T_Blob(K INT, B BLOB)");
  t.Renew();
  // At 102400 bytes the data is longer than the 65535 bytes one blob segment can hold, so it has
  // to pass through in several pieces.
  std::string data(100 * 1024, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 131) ^ (i >> 7));
  FbBlob blob(t.Db(), t.Tr());
  blob.Create();
  blob.Write(data.data(), data.size());
  // The order matters: the blob is created, written and closed, and then its id is bound into the
  // INSERT that ties it to a row.
  blob.Close();
  st.Prepare("INSERT INTO T_Blob VALUES (1, ?)");
  st.SetBlob(1, blob.Id());
  st.Execute();
  t.Renew();
  st.Prepare("SELECT B FROM T_Blob");
  st.Execute();
  ASSERT_TRUE(st.Fetch());
  ISC_QUAD id;
  ASSERT_TRUE(st.GetBlob(1, id));
  FbBlob reader(t.Db(), t.Tr());
  reader.Open(id);
  EXPECT_EQ(reader.ReadAll(), data);
}

// The first code in the error is the general one for dynamic SQL, and the real cause follows
// further down the engine's list, which is where HasEngineCode looks. The table name appears in
// capitals because the engine folds unquoted names.
TEST(FbClient, EngineErrorsCarrySqlAndEngineCodes) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  try {
    st.Prepare("SELECT * FROM T_Missing");
    FAIL() << "no exception";
  } catch (const FbException& e) {
    EXPECT_EQ(e.SqlCode(), -204);
    EXPECT_EQ(e.EngineCode(), 335544569);  // dynamic SQL error
    EXPECT_TRUE(e.HasEngineCode(335544580));  // table unknown
    EXPECT_NE(e.ErrorMessage().find("T_MISSING"), std::string::npos);
  }
}

// Two connections update the same committed row. Without waiting, the second update fails at once;
// with a waiting transaction this single-threaded test would hang, since the first commit comes
// later.
TEST(FbClient, UpdateConflictUnderNowaitReportsDeadlockCode) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("CREATE TABLE T_Row(K INT, V INT)");
  t.Renew();
  st.ExecuteImmediate("INSERT INTO T_Row VALUES (1, 0)");
  t.Renew();

  // Declared before the transaction and the statement that use it, so this connection is destroyed
  // after them.
  auto other = t.Attach();
  FbTransaction first(t.Db(), TAM::amWrite, TIL::ilReadCommitted, TLR::lrNoWait);
  FbTransaction second(*other, TAM::amWrite, TIL::ilReadCommitted, TLR::lrNoWait);
  first.Start();
  second.Start();
  FbStatement a(t.Db(), first, "UPDATE T_Row SET V = 1 WHERE K = 1");
  FbStatement b(*other, second, "UPDATE T_Row SET V = 2 WHERE K = 1");
  a.Execute();
  try {
    b.Execute();
    FAIL() << "no conflict";
  } catch (const FbException& e) {
    EXPECT_EQ(e.EngineCode(), 335544336);
  }
  second.Rollback();
  first.Commit();
}

// Events are posted by a trigger and released by the engine on commit. Dispatch runs the handlers
// for whatever has arrived and returns a count, so the test has to keep calling it.
TEST(FbClient, CommittedTriggerEventReachesItsHandler) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("CREATE TABLE T_Ev(K INT)");
  st.ExecuteImmediate("CREATE TRIGGER TR_EV FOR T_Ev AFTER INSERT AS BEGIN POST_EVENT 'T_EV_INS'; END");
  t.Renew();

  FbEvents events(t.Db());
  int seen = 0;
  events.Add("T_EV_INS", [&](const std::string& name, int count) {
    EXPECT_EQ(name, "T_EV_INS");
    // Adds the count instead of counting calls, because two inserts in one transaction may arrive
    // as a single notification with a count of 2.
    seen += count;
  });
  events.Add("T_EV_OTHER", [&](const std::string&, int) { ADD_FAILURE() << "unposted event delivered"; });
  // The first answer of the engine only gives the current counts.
  for (int i = 0; i < 100 && events.Dispatch() == 0 && seen == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  st.ExecuteImmediate("INSERT INTO T_Ev VALUES (1)");
  st.ExecuteImmediate("INSERT INTO T_Ev VALUES (2)");
  EXPECT_EQ(events.Dispatch(), 0) << "nothing before the commit";
  t.Renew();
  // Delivery is asynchronous, so the loop polls for up to about five seconds and stops as soon as
  // both posts have been counted.
  for (int i = 0; i < 500 && seen < 2; ++i) {
    events.Dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(seen, 2);
}

TEST(FbClient, BackupAndRestoreThroughServiceManager) {
  TestDatabase t;
  FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("CREATE TABLE T_Keep(K INT, V VARCHAR(20))");
  t.Renew();
  st.Prepare("INSERT INTO T_Keep VALUES (?, ?)");
  for (int32_t i = 0; i < 50; ++i) {
    st.Set(1, i);
    st.Set(2, "row " + std::to_string(i));
    st.Execute();
  }
  // Commits the rows first, because the backup reads the database through a connection of its own
  // and would not see uncommitted ones.
  t.Renew();

  const std::string backup = t.Folder().file("media.fbk");
  const std::string restored = t.Folder().file("restored.fdb");
  FbService service("", "SYSDBA", "");
  service.Connect();
  service.Backup(t.Path(), backup);
  EXPECT_FALSE(service.Log().empty());
  // Restores into a different file, so the checks below read the copy and not the source database.
  service.Restore(backup, restored);
  service.Disconnect();

  FbDatabase copy(restored, "SYSDBA", "");
  copy.Connect();
  FbTransaction tr(copy, TAM::amRead, TIL::ilConcurrency);
  tr.Start();
  // The keys run from 0 to 49, so the count and the text of row 49 together show that the data
  // arrived up to its last row.
  EXPECT_EQ(CountRows(copy, tr, "T_Keep"), 50);
  FbStatement check(copy, tr, "SELECT V FROM T_Keep WHERE K = 49");
  check.Execute();
  ASSERT_TRUE(check.Fetch());
  std::string v;
  check.Get(1, v);
  EXPECT_EQ(v, "row 49");
}

// The service does this work on the server side, so the failure has to be carried back and raised
// as an exception in the caller.
TEST(FbClient, RestoreOfMissingBackupFails) {
  TestDatabase t;
  FbService service("", "SYSDBA", "");
  service.Connect();
  EXPECT_THROW(service.Restore(t.Folder().file("none.fbk"), t.Folder().file("x.fdb")), FbException);
}

}  // namespace
}  // namespace rvdba::fb
