// 100,000 file rows inserted into a fresh media database and read back
// folder by folder through the library's client classes (prepared
// statements with parameters), beside:
// - the same prepared statements, parameters and fetches written directly
//   against Firebird's C client API in this process: the overhead of our
//   classes, with a goal of at most 1.1;
// - the same work as an SQL script through isql-fb -i, which is what a user
//   would reach for: a reference (it sends 200,000 literal statements).

#include <benchmark/benchmark.h>
#include <ibase.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/ScratchFolder.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CSchemaCheck.h"

// RunIsql passes this environment to posix_spawnp, so the FIREBIRD_LOCK value that Fixture may set
// reaches the child process too.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace rvdba;

constexpr int kFolders = 100;
constexpr int kFiles = 100000;

// Both the library run and the C API run prepare these texts, so a change here keeps the two sides
// equal. The script in Fixture spells the same statements out again and has to be changed along
// with them.
const char kInsertName[] = "INSERT INTO T_Filename(C_FilenameID, C_Filename) VALUES (?, ?)";
const char kInsertFile[] =
    "INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FileFlags, C_Filesize) "
    "VALUES (?, ?, ?, ?, 0, ?)";
const char kReadFolder[] =
    "SELECT F.C_FileID, N.C_Filename, F.C_Filesize FROM T_Files F JOIN T_Filename N ON "
    "N.C_FilenameID = F.C_RefFilenameID WHERE F.C_RefDirectoryID = ?";

std::string FileName(int i) { return "photo" + std::to_string(i) + ".jpg"; }
// The result is an index into folderIds, not a database ID. File 205 goes to index 5 and file
// 100000 to index 0, so each folder receives exactly 1,000 files.
int FolderOf(int i) { return i % kFolders; }

struct Fixture {
  lumira::bench::ScratchFolder folder{"rvdba-bench"};
  fs::path schema;
  fs::path script;
  // Position f holds the ID the stored procedure returned for Folder f; the runners insert and
  // query with these IDs, which remain valid in each copy of the schema file.
  std::vector<int32_t> folderIds;

  Fixture() {
    fs::create_directories(folder / "lock");
    // The embedded engine's lock folder, shared with the isql-fb it starts.
    if (!std::getenv("FIREBIRD_LOCK")) setenv("FIREBIRD_LOCK", (folder / "lock").c_str(), 1);
    schema = folder / "schema.fdb";
    {
      // The inner block destroys the statement, transaction and database objects before the
      // constructor ends, and so before FreshCopy can copy the file.
      fb::FbDatabase database(schema.string(), "SYSDBA", "");
      database.Create();
      fb::FbTransaction transaction(database);
      CPredefinedTabs tables;
      CSchemaCheck::Run(transaction, database, tables);
      transaction.Start();
      fb::FbStatement st(database, transaction, "EXECUTE PROCEDURE SP_GET_DIRID(?, 0, 'DATA', 1234, 'ext4', 1, 'C:', NULL)");
      for (int f = 0; f < kFolders; ++f) {
        st.Set(1, "\\Pictures\\Folder" + std::to_string(f) + "\\");
        st.Execute();
        int32_t id = 0;
        st.Get(1, id);
        folderIds.push_back(id);
      }
      transaction.Commit();
    }
    script = folder / "same.sql";
    std::ofstream out(script);
    for (int i = 1; i <= kFiles; ++i) {
      // The names can stand between plain quotes because FileName never yields a quote. For i =
      // 205 the pair of rows is 'photo205.jpg' and a file in folderIds[5] with size 2050, the same
      // values the prepared statements bind.
      out << "INSERT INTO T_Filename(C_FilenameID, C_Filename) VALUES (" << i << ", '" << FileName(i) << "');\n";
      out << "INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FileFlags, "
             "C_Filesize) VALUES ("
          << i << ", " << i << ", " << folderIds[FolderOf(i)] << ", " << i << ", 0, " << i * 10 << ");\n";
    }
    // The commit separates writing from reading, as in the two other runners, which read in a
    // second transaction.
    out << "COMMIT;\n";
    for (int32_t id : folderIds)
      out << "SELECT F.C_FileID, N.C_Filename, F.C_Filesize FROM T_Files F JOIN T_Filename N ON "
             "N.C_FilenameID = F.C_RefFilenameID WHERE F.C_RefDirectoryID = "
          << id << ";\n";
  }

  // A fresh copy of the database with the schema and the folders.
  std::string FreshCopy() const {
    const fs::path copy = folder / "run.fdb";
    // copy_file throws when the target exists, so the copy of the previous run has to go first;
    // removing a file that is not there is no error. Starting from empty tables matters because
    // each run inserts the IDs from 1 again. The copy is made inside all three runners, so its
    // time counts in each.
    fs::remove(copy);
    fs::copy_file(schema, copy);
    return copy.string();
  }
};

Fixture& Data() {
  // Built on the first call and kept until the process exits, when the scratch folder member is
  // destroyed too. Whichever caller comes first pays for the schema and the script.
  static Fixture fixture;
  return fixture;
}

void RunLibrary() {
  Fixture& data = Data();
  {
    fb::FbDatabase database(data.FreshCopy(), "SYSDBA", "");
    database.Connect();
    fb::FbTransaction transaction(database);
    transaction.Start();
    // Prepared once, outside the loop, so 100,000 rounds only bind and execute. Parameters count
    // from 1 here, while CStatement counts them from 0.
    fb::FbStatement name(database, transaction, kInsertName), file(database, transaction, kInsertFile);
    for (int i = 1; i <= kFiles; ++i) {
      name.Set(1, int32_t{i});
      name.Set(2, FileName(i));
      name.Execute();
      file.Set(1, int32_t{i});
      file.Set(2, int32_t{i});
      file.Set(3, data.folderIds[FolderOf(i)]);
      file.Set(4, int64_t{i});
      file.Set(5, int64_t{i} * 10);
      file.Execute();
    }
    transaction.Commit();
    // The rows are read in a new transaction, so the read statement is created only after it has
    // started.
    transaction.Start();
    fb::FbStatement read(database, transaction, kReadFolder);
    int64_t rows = 0, total = 0;
    std::string text;
    for (int32_t id : data.folderIds) {
      read.Set(1, id);
      read.Execute();
      // The loop runs until Fetch reports no more rows, after which the same statement is bound to
      // the next folder and executed again.
      while (read.Fetch()) {
        int64_t size = 0;
        read.Get(2, text);
        read.Get(3, size);
        total += size;
        ++rows;
      }
    }
    transaction.Commit();
    // 100 folders of 1,000 files must give 100,000 rows; a run that loses any fails instead of
    // reporting a good time.
    if (rows != kFiles) throw std::runtime_error("rows lost");
    benchmark::DoNotOptimize(total);
  }
}

void RunIsql() {
  Fixture& data = Data();
  {
    const std::string database = data.FreshCopy();
    // The SELECT output goes to /dev/null, so neither a terminal nor a disk file slows the run.
    std::vector<std::string> args = {"isql-fb", "-q", "-user", "SYSDBA", "-i", data.script.string(),
                                     "-o", "/dev/null", database};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until the spawn
    // call returns. The null pointer added below ends the list, as posix_spawnp requires.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "isql-fb", nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("isql-fb cannot be started");
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is tested before WEXITSTATUS is
    // read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("isql-fb failed");
  }
}

// ---- the same work on Firebird's C client API --------------------------------

void Check(const ISC_STATUS* status, const char* what) {
  // In a Firebird status vector an error shows as 1 in the first element followed by a nonzero
  // code; a 1 followed by 0 means success.
  if (status[0] == 1 && status[1]) throw std::runtime_error(std::string("Firebird: ") + what);
}

// One prepared statement with its parameter and column buffers, laid out as
// the engine describes them.
class CStatement {
 public:
  CStatement(isc_db_handle* db, isc_tr_handle* tr, const char* sql) : tr_(tr) {
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, db, &handle_);
    Check(status, "allocate");
    // Eight entries are enough for the statements here, which have at most five parameters and
    // three columns. The prepare call fills in the columns and, through sqld, their true number,
    // which is checked against the room in sqln.
    out_ = Allocate(8);
    isc_dsql_prepare(status, tr_, &handle_, 0, sql, 3, out_);
    Check(status, "prepare");
    if (out_->sqld > out_->sqln) throw std::runtime_error("too many columns");
    in_ = Allocate(8);
    // Types and lengths of the parameters are known only after this call, so Bind has to come
    // later: it sizes the buffers from them.
    isc_dsql_describe_bind(status, &handle_, SQLDA_VERSION1, in_);
    Check(status, "describe");
    Bind(in_);
    Bind(out_);
  }
  ~CStatement() {
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &handle_, DSQL_drop);
    std::free(in_);
    std::free(out_);
  }
  // Indexes start at 0. The low bit of sqltype only marks a nullable field and is masked off; a
  // LONG is then stored in 32 bits and any other type as 64 bits, so this is for integer
  // parameters only.
  void SetInt(int index, int64_t value) {
    XSQLVAR& var = in_->sqlvar[index];
    if ((var.sqltype & ~1) == SQL_LONG)
      *reinterpret_cast<ISC_LONG*>(var.sqldata) = static_cast<ISC_LONG>(value);
    else
      *reinterpret_cast<ISC_INT64*>(var.sqldata) = value;
  }
  // A VARYING value is a two-byte length followed by the characters. Text longer than the declared
  // sqllen is cut to it, which keeps the copy inside the buffer.
  void SetText(int index, const std::string& text) {
    XSQLVAR& var = in_->sqlvar[index];
    const size_t length = std::min<size_t>(text.size(), static_cast<size_t>(var.sqllen));
    *reinterpret_cast<short*>(var.sqldata) = static_cast<short>(length);
    std::memcpy(var.sqldata + 2, text.data(), length);
  }
  void Execute() {
    ISC_STATUS_ARRAY status{};
    isc_dsql_execute(status, tr_, &handle_, SQLDA_VERSION1, in_);
    Check(status, "execute");
  }
  bool Fetch() {
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = isc_dsql_fetch(status, &handle_, SQLDA_VERSION1, out_);
    // 100 is the code for the end of the cursor, not an error, so it is handled before Check.
    // DSQL_close ends the cursor but keeps the statement prepared, so Execute can open it again
    // for the next folder.
    if (result == 100) {
      isc_dsql_free_statement(status, &handle_, DSQL_close);
      return false;
    }
    Check(status, "fetch");
    return true;
  }
  int64_t Int(int index) const {
    const XSQLVAR& var = out_->sqlvar[index];
    if ((var.sqltype & ~1) == SQL_LONG) return *reinterpret_cast<ISC_LONG*>(var.sqldata);
    return *reinterpret_cast<ISC_INT64*>(var.sqldata);
  }
  // Reads the two-byte length and then the characters. This also holds for fixed CHAR columns,
  // because Bind has them delivered as VARYING.
  void Text(int index, std::string& text) const {
    const XSQLVAR& var = out_->sqlvar[index];
    text.assign(var.sqldata + 2, static_cast<size_t>(*reinterpret_cast<short*>(var.sqldata)));
  }

 private:
  static XSQLDA* Allocate(int columns) {
    // calloc leaves the unused fields zero; version and sqln must be set before the engine is
    // given the area.
    auto* area = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(columns)));
    area->version = SQLDA_VERSION1;
    area->sqln = static_cast<short>(columns);
    return area;
  }
  // Gives each described field a data buffer and a null indicator. A VARCHAR with sqllen 100 gets
  // 110 bytes: 100 for text, 2 for the length and 8 spare. TEXT is changed to VARYING with its
  // nullable bit kept, so one text layout serves all.
  void Bind(XSQLDA* area) {
    for (int i = 0; i < area->sqld; ++i) {
      XSQLVAR& var = area->sqlvar[i];
      size_t size = static_cast<size_t>(var.sqllen);
      if ((var.sqltype & ~1) == SQL_VARYING) size += 2;
      if ((var.sqltype & ~1) == SQL_TEXT) {
        var.sqltype = SQL_VARYING | (var.sqltype & 1);
        size += 2;
      }
      buffers_.emplace_back(size + 8);
      var.sqldata = buffers_.back().data();
      nulls_.push_back(0);
      var.sqlind = &nulls_.back();
    }
  }

  isc_stmt_handle handle_ = 0;
  // Points to the caller's handle, which must outlive the statement.
  isc_tr_handle* tr_;
  XSQLDA* in_ = nullptr;
  XSQLDA* out_ = nullptr;
  // The descriptors keep raw pointers into these containers. Lists never move their elements as
  // they grow; a plain vector of indicators would leave earlier sqlind pointers dangling.
  std::list<std::vector<char>> buffers_;
  std::list<short> nulls_;
};

void RunCApi() {
  Fixture& data = Data();
  const std::string path = data.FreshCopy();
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  // Appends one item as a tag, a one-byte length and the value, so a value may have at most 255
  // bytes. "SYSDBA" becomes the tag, 6 and its six characters.
  auto text = [&](char tag, const std::string& value) {
    dpb += tag;
    dpb += static_cast<char>(value.size());
    dpb += value;
  };
  text(isc_dpb_user_name, "SYSDBA");
  text(isc_dpb_lc_ctype, "UTF8");
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = 0;
  isc_attach_database(status, 0, path.c_str(), &db, static_cast<short>(dpb.size()), dpb.data());
  Check(status, "attach");
  isc_tr_handle tr = 0;
  static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
  isc_start_transaction(status, &tr, 1, &db, sizeof tpb, tpb);
  Check(status, "start");
  {
    // The block drops both statements before the commit, and the read block below does so before
    // the detach.
    CStatement name(&db, &tr, kInsertName), file(&db, &tr, kInsertFile);
    for (int i = 1; i <= kFiles; ++i) {
      name.SetInt(0, i);
      name.SetText(1, FileName(i));
      name.Execute();
      file.SetInt(0, i);
      file.SetInt(1, i);
      file.SetInt(2, data.folderIds[FolderOf(i)]);
      file.SetInt(3, i);
      file.SetInt(4, int64_t{i} * 10);
      file.Execute();
    }
  }
  isc_commit_transaction(status, &tr);
  Check(status, "commit");
  isc_start_transaction(status, &tr, 1, &db, sizeof tpb, tpb);
  int64_t rows = 0, total = 0;
  {
    CStatement read(&db, &tr, kReadFolder);
    std::string name;
    for (int32_t id : data.folderIds) {
      read.SetInt(0, id);
      read.Execute();
      while (read.Fetch()) {
        read.Text(1, name);
        total += read.Int(2);
        ++rows;
      }
    }
  }
  isc_commit_transaction(status, &tr);
  isc_detach_database(status, &db);
  if (rows != kFiles) throw std::runtime_error("rows lost");
  benchmark::DoNotOptimize(total);
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("rvdba/100,000 rows written and read by folder", "Firebird C client API, same statements",
                              "<= 1.1");
  // Builds the fixture ahead of the run, which keeps the schema and script work out of it.
  c.ours.prepare = [] { Data(); };
  c.ours.run = RunLibrary;
  c.theirs.run = RunCApi;
  return c;
});

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("rvdba/100,000 rows written and read by folder", "isql-fb -i, the same SQL as a script",
                              "reference");
  c.ours.run = RunLibrary;
  c.theirs.run = RunIsql;
  c.note = "the user's reference: isql sends 200,000 literal statements";
  return c;
});

void BM_Library(benchmark::State& state) {
  for (auto _ : state) RunLibrary();
}
// The count is fixed at two because one pass is already 100,000 rows, and each pass starts from
// its own fresh copy.
BENCHMARK(BM_Library)->Unit(benchmark::kSecond)->Iterations(2);

void BM_CApi(benchmark::State& state) {
  for (auto _ : state) RunCApi();
}
BENCHMARK(BM_CApi)->Unit(benchmark::kSecond)->Iterations(2);

void BM_Isql(benchmark::State& state) {
  for (auto _ : state) RunIsql();
}
BENCHMARK(BM_Isql)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
