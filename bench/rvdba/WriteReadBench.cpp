// 10,000 media files written through the write statement (a commit every
// 20 files), written again unchanged, then read back folder by folder by a
// folder condition with the columns of a file record; and, in the same run,
// the very statements the library sent (taken from its statement trace,
// the bound values written in as literals) run as scripts through
// isql-fb -i, which stops at the first statement it refuses: the user's
// reference, printed as ratios library / isql by --compare. Then the tree
// of those files (its top folder and 100 below it) renamed through the
// mirroring of folder operations, beside the same change as one
// hand-written UPDATE ... STARTING WITH run through isql-fb.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/rvdba/TracedStatement.h"
#include "bench/support/Comparison.h"
#include "bench/support/ScratchFolder.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBRegistry.h"
#include "rvdba/write/IRVDBWrite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace rvdba;

constexpr int kFolders = 100;
constexpr int kFiles = 10000;
constexpr int kCommitEvery = 20;

std::string FolderPath(int folder) { return "C:\\LumiraBench\\Folder" + std::to_string(folder) + "\\"; }

const CRVDBCol kRecordColumns = RVDBF_C_FileID | RVDBF_Path | RVDBF_C_Title | RVDBF_C_Filesize |
                                RVDBF_C_LastWriteTime | RVDBF_C_FileFlags | RVDBF_C_MediaCreationTm |
                                RVDBF_C_UserRating;

void Check(uint32_t result, const char* what) {
  if (result != RVDB_OK) throw std::runtime_error(std::string(what) + " failed");
}

// The serial of C: as the drive map gives it, so that folder conditions
// find the volume the writes name.
int32_t SystemSerial() {
  static const int32_t serial = [] {
    DWORD number = 0;
    GetVolumeInformation("C:\\", nullptr, 0, &number, nullptr, nullptr, nullptr, 0);
    return static_cast<int32_t>(number);
  }();
  return serial;
}

void WriteAll() {
  IRVDBWrite* write = nullptr;
  Check(RVDBCreateWrite(&write), "RVDBCreateWrite");
  const FILETIME time{123456789, 30000000};
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = FolderPath(i % kFolders) + "photo" + std::to_string(i) + ".jpg";
    write->SetPath(path.c_str());
    write->SetLocation(rvdbvlLocalFixedHD);
    write->SetVolumeSerial(SystemSerial());
    write->SetVolumeName("DATA");
    write->SetFilesystemName("EXT4");
    write->SetDirectoryType(0);
    write->SetLastWriteTime(&time);
    write->SetFilesize(i * 10);
    Check(write->Execute(), "Execute");
    if ((i + 1) % kCommitEvery == 0) Check(write->Commit(), "Commit");
  }
  Check(write->Commit() & 0x80000000u, "Commit");
  write->Release();
}

void ReadAll() {
  int64_t rows = 0;
  for (int folder = 0; folder < kFolders; ++folder) {
    IRVDBCondition* condition = nullptr;
    Check(RVDBCreateDirectoryCondition(&condition, FolderPath(folder).c_str()), "condition");
    IRVDBRead* read = nullptr;
    Check(RVDBCreateRead(condition, &read), "RVDBCreateRead");
    read->AddColumnOfInterest(kRecordColumns, 0);
    Check(read->Execute(-1), "read");
    IRVDBDataSet* row = nullptr;
    while (read->Fetch(&row) == RVDB_OK) {
      CString title;
      int64_t size = 0;
      row->GetTitle(&title);
      row->GetFilesize(&size);
      benchmark::DoNotOptimize(size);
      row->Release();
      ++rows;
    }
    read->Release();
    condition->Release();
  }
  if (rows != kFiles) throw std::runtime_error("rows lost: " + std::to_string(rows));
}

struct Fixture {
  lumira::bench::ScratchFolder folder{"rvdba-write-bench"};
  fs::path database;
  fs::path empty;
  fs::path writeScript;
  fs::path readScript;

  Fixture() {
    // The registry, special folders and engine lock of this run stay in its folder.
    for (const char* sub : {"lock", "config", "data", "common", "db"}) fs::create_directories(folder / sub);
    setenv("HOME", folder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("LUMIRA_COMMON_DIR", (folder / "common").c_str(), 1);
    setenv("FIREBIRD_LOCK", (folder / "lock").c_str(), 1);
    CFirebirdRoot::Prepare();
    RegSetStringDB("DBLocation", platform::ToDrivePath((folder / "db").string()) + "\\", HKEY_LOCAL_MACHINE);
    database = folder / "db" / "tavik.fdb";
    empty = folder / "empty.fdb";
    CDBAccessMap::Instance().GetDBAccessPtr();  // makes the database with its schema
    CDBAccessMap::Instance().CloseAll();
    fs::copy_file(database, empty);

    // One traced run gives the statements for the peer.
    const fs::path trace = folder / "trace.txt";
    {
      std::ofstream out(trace);
      CRVDBTrace::SetStream(&out);
      CRVDBTrace::SetLevel(4);
      WriteAll();
      out << "@@READS\n";
      WriteAll();
      out << "@@READS\n";
      ReadAll();
      CRVDBTrace::SetLevel(-1);
      CRVDBTrace::SetStream(nullptr);
    }
    MakeScripts(trace);
  }
  ~Fixture() {
    CDBAccessMap::Instance().CloseAll();
  }

  // The statements of the trace, each after its prefix and with its bound
  // values put back as literals; the writes commit every 20 files as the
  // library did.
  void MakeScripts(const fs::path& trace) {
    static const char* const kPrefixes[] = {"CDBDirectory::Init : ", "CDBDirectory::Commit : ",
                                            "CWrite::CreateOrFind  ", "CWrite::CreateOrFind : ",
                                            "CWrite::WriteDirFlags  ", "CWrite :  ",
                                            "CWrite::WriteInformation  ", "Execute_intern: "};
    writeScript = folder / "write.sql";
    readScript = folder / "read.sql";
    std::ofstream writes(writeScript), reads(readScript);
    std::ifstream in(trace);
    int phase = 0;
    int files = 0;
    for (std::string line; std::getline(in, line);) {
      if (line == "@@READS") {
        ++phase;
        continue;
      }
      for (const char* prefix : kPrefixes) {
        const std::string p = prefix;
        if (line.rfind(p, 0) != 0) continue;
        const std::optional<std::string> inlined = benchsupport::InlineTracedValues(line.substr(p.size()));
        if (!inlined) throw std::runtime_error("a traced statement's values do not fit its text: " + line);
        std::string sql = *inlined;
        if (sql.empty() || sql.back() != ';') sql += ";";
        std::ofstream& out = phase < 2 ? writes : reads;
        out << sql << "\n";
        if (p == "CWrite :  " && ++files % kCommitEvery == 0) out << "COMMIT;\n";
        break;
      }
    }
    writes << "COMMIT;\n";
    reads << "COMMIT;\n";
  }

  void FreshDatabase() {
    CDBAccessMap::Instance().CloseAll();
    fs::remove(database);
    fs::copy_file(empty, database);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void Isql(const fs::path& script, const fs::path& database) {
  std::vector<std::string> args = {"isql-fb", "-q", "-bail", "-user", "SYSDBA", "-i", script.string(),
                                   "-o", "/dev/null", database.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, "isql-fb", nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("isql-fb cannot be started");
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("isql-fb failed");
}

void LibraryWrites() {
  Data().FreshDatabase();
  WriteAll();
  WriteAll();
}

void IsqlWrites() {
  Fixture& data = Data();
  data.FreshDatabase();
  Isql(data.writeScript, data.database);
}

void IsqlReads() {
  Fixture& data = Data();
  CDBAccessMap::Instance().CloseAll();
  Isql(data.readScript, data.database);
}

// The database must hold the written files before the reads are measured.
LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("rvdba/10,000 files written twice by the write statement",
                              "isql-fb -i, the statements the library sent", "reference");
  c.ours.prepare = [] { Data(); };
  c.ours.run = LibraryWrites;
  c.theirs.run = IsqlWrites;
  c.note = "isql sends the same statement texts as literals";
  return c;
});

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("rvdba/10,000 files read folder by folder", "isql-fb -i, the statements the library sent",
                              "reference");
  c.ours.prepare = [] { LibraryWrites(); };
  c.ours.run = ReadAll;
  c.theirs.run = IsqlReads;
  return c;
});

// The tree's two names, of one length so that one UPDATE renames either way.
constexpr const char* kTreeNames[] = {"LumiraBench", "LumiraRenam"};
bool treeRenamed = false;

std::string TreePath(bool renamed) { return std::string("C:\\") + kTreeNames[renamed] + "\\"; }

void LibraryRename() {
  Check(RVDBMirrorFileOperation(TreePath(treeRenamed).c_str(), TreePath(!treeRenamed).c_str(), 1), "rename");
  treeRenamed = !treeRenamed;
}

// The hand-written rename: folder texts only, which keep their rows, so
// the files and parents need no change.
fs::path RenameScript(bool renamed) {
  const std::string from = std::string("\\") + kTreeNames[renamed] + "\\";
  const std::string to = std::string("\\") + kTreeNames[!renamed] + "\\";
  const fs::path script = Data().folder / (std::string("rename-") + kTreeNames[renamed] + ".sql");
  std::ofstream(script) << "UPDATE T_Directory SET C_Directory='" << to << "' || SUBSTRING(C_Directory FROM "
                        << from.size() + 1 << ") WHERE C_Directory STARTING WITH '" << from << "';\nCOMMIT;\n";
  return script;
}

void IsqlRename() {
  static const fs::path scripts[] = {RenameScript(false), RenameScript(true)};
  Isql(scripts[treeRenamed], Data().database);
  treeRenamed = !treeRenamed;
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("rvdba/rename of a tree of 101 folders and 10,000 files",
                              "isql-fb -i, one UPDATE ... STARTING WITH", "<= 1.0");
  c.ours.prepare = [] {
    LibraryWrites();
    treeRenamed = false;
  };
  c.ours.run = LibraryRename;
  c.theirs.run = IsqlRename;
  c.note = "ours also merges into existing rows and fixes parents, one transaction per folder";
  return c;
});

void BM_LibraryWrites(benchmark::State& state) {
  for (auto _ : state) LibraryWrites();
}
BENCHMARK(BM_LibraryWrites)->Unit(benchmark::kSecond)->Iterations(2);

void BM_LibraryReads(benchmark::State& state) {
  Data();
  for (auto _ : state) ReadAll();
}
BENCHMARK(BM_LibraryReads)->Unit(benchmark::kSecond)->Iterations(3);

void BM_IsqlWrites(benchmark::State& state) {
  for (auto _ : state) IsqlWrites();
}
BENCHMARK(BM_IsqlWrites)->Unit(benchmark::kSecond)->Iterations(2);

void BM_IsqlReads(benchmark::State& state) {
  for (auto _ : state) IsqlReads();
}
BENCHMARK(BM_IsqlReads)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
