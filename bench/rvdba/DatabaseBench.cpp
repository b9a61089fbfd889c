// 100,000 file rows inserted into a fresh media database and read back
// folder by folder: through the library's client classes (prepared
// statements with parameters) and, in the same run, the same SQL as a script
// through isql-fb -i (the peer). At exit the ratio library / isql is
// printed: below 1.5 is the target.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/PeerTimes.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "rvdba/schema/CSchemaCheck.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace rvdba;

constexpr int kFolders = 100;
constexpr int kFiles = 100000;

const char kInsertName[] = "INSERT INTO T_Filename(C_FilenameID, C_Filename) VALUES (?, ?)";
const char kInsertFile[] =
    "INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FileFlags, C_Filesize) "
    "VALUES (?, ?, ?, ?, 0, ?)";
const char kReadFolder[] =
    "SELECT F.C_FileID, N.C_Filename, F.C_Filesize FROM T_Files F JOIN T_Filename N ON "
    "N.C_FilenameID = F.C_RefFilenameID WHERE F.C_RefDirectoryID = ?";

std::string FileName(int i) { return "photo" + std::to_string(i) + ".jpg"; }
int FolderOf(int i) { return i % kFolders; }

struct Fixture {
  fs::path folder;
  fs::path schema;
  fs::path script;
  std::vector<int32_t> folderIds;

  Fixture() {
    folder = fs::temp_directory_path() / ("lumira-rvdba-bench-" + std::to_string(getpid()));
    fs::create_directories(folder / "lock");
    // The embedded engine's lock folder, shared with the isql-fb it starts.
    if (!std::getenv("FIREBIRD_LOCK")) setenv("FIREBIRD_LOCK", (folder / "lock").c_str(), 1);
    schema = folder / "schema.fdb";
    {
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
      out << "INSERT INTO T_Filename(C_FilenameID, C_Filename) VALUES (" << i << ", '" << FileName(i) << "');\n";
      out << "INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FileFlags, "
             "C_Filesize) VALUES ("
          << i << ", " << i << ", " << folderIds[FolderOf(i)] << ", " << i << ", 0, " << i * 10 << ");\n";
    }
    out << "COMMIT;\n";
    for (int32_t id : folderIds)
      out << "SELECT F.C_FileID, N.C_Filename, F.C_Filesize FROM T_Files F JOIN T_Filename N ON "
             "N.C_FilenameID = F.C_RefFilenameID WHERE F.C_RefDirectoryID = "
          << id << ";\n";
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // A fresh copy of the database with the schema and the folders.
  std::string FreshCopy() const {
    const fs::path copy = folder / "run.fdb";
    fs::remove(copy);
    fs::copy_file(schema, copy);
    return copy.string();
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

using lumira::bench::Measure;

const bool kRatiosPrinted = [] {
  lumira::bench::PrintRatiosAtExit({{"library", "isql"}});
  return true;
}();

void BM_Library(benchmark::State& state) {
  Fixture& data = Data();
  Measure(state, "library", [&] {
    fb::FbDatabase database(data.FreshCopy(), "SYSDBA", "");
    database.Connect();
    fb::FbTransaction transaction(database);
    transaction.Start();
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
    transaction.Start();
    fb::FbStatement read(database, transaction, kReadFolder);
    int64_t rows = 0, total = 0;
    std::string text;
    for (int32_t id : data.folderIds) {
      read.Set(1, id);
      read.Execute();
      while (read.Fetch()) {
        int64_t size = 0;
        read.Get(2, text);
        read.Get(3, size);
        total += size;
        ++rows;
      }
    }
    transaction.Commit();
    if (rows != kFiles) throw std::runtime_error("rows lost");
    benchmark::DoNotOptimize(total);
  });
}
BENCHMARK(BM_Library)->Unit(benchmark::kSecond)->Iterations(2);

void BM_Isql(benchmark::State& state) {
  Fixture& data = Data();
  Measure(state, "isql", [&] {
    const std::string database = data.FreshCopy();
    std::vector<std::string> args = {"isql-fb", "-q", "-user", "SYSDBA", "-i", data.script.string(),
                                     "-o", "/dev/null", database};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "isql-fb", nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("isql-fb cannot be started");
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("isql-fb failed");
  });
}
BENCHMARK(BM_Isql)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
