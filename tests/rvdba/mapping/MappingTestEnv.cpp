/*
 * Builds the surroundings of the row tests: a folder tree with a mount table and id links for the
 * drive map, a shared database connection, a script that logs its starts, and a capture of the
 * trace. The drive source, the registry value and the trace stream are process-wide; a constructor
 * sets them and the destructor takes them back, so two objects of one kind must not overlap.
 */
#include "tests/rvdba/mapping/MappingTestEnv.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/mapping/CVolumeManager.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/WaitUntil.h"

namespace rvdba::test {

namespace fs = std::filesystem;

namespace {

// Writes a serial as two zero-padded groups of four hex digits, so 0x1234ABCD becomes 1234-ABCD
// and serves as the link name under by-uuid.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", value >> 16, value & 0xFFFF);
  return text;
}

}  // namespace

FakeDrives::FakeDrives() : root_(dir_.path().string()) {
  fs::create_directories(dir_.path() / "dev/disk/by-uuid");
  // Drive letters follow the order of these lines, starting at D:, so a test that mounts the list
  // without the stick moves the disc up to E:. The braces also fix the order of the calls, which
  // gives sdb1, sdc1 and sdd1.
  standard_ = {Device("mnt/disk", Hex(kDiskSerial), "ext4"), Device("media/usb", Hex(kStickSerial), "vfat"),
               Device("media/cd", Hex(kDiscSerial), "iso9660"), Network("mnt/photos", "//nas/photos")};
  Mount(standard_);
}

FakeDrives::~FakeDrives() {
  platform::DriveMap::Instance().SetSource({});
  // Without this the shared volume manager would carry answers about these drives into the next
  // test.
  CVolumeManager::Instance().InvalidateDrive(nullptr);
}

std::string FakeDrives::Device(const std::string& folder, const std::string& uuid, const std::string& type) {
  const std::string device = "dev/sd" + std::string(1, static_cast<char>('b' + devices_++)) + "1";
  dir_.write(device, "");
  fs::create_directories(dir_.path() / folder);
  const fs::path link = dir_.path() / "dev/disk/by-uuid" / uuid;
  std::error_code ignored;
  // create_symlink throws when the name exists, so an earlier device with the same id loses its
  // link first.
  fs::remove(link, ignored);
  // The target is relative to the link's own folder: two levels up from dev/disk/by-uuid is dev,
  // where the device file lies.
  fs::create_symlink("../../" + fs::path(device).filename().string(), link);
  return root_ + "/" + device + " " + root_ + "/" + folder + " " + type + " rw 0 0";
}

std::string FakeDrives::Network(const std::string& folder, const std::string& source) {
  fs::create_directories(dir_.path() / folder);
  return source + " " + root_ + "/" + folder + " cifs rw 0 0";
}

void FakeDrives::Mount(const std::vector<std::string>& lines) {
  // Mount may be called many times, but the system device and its link can be made only once.
  if (!fs::exists(dir_.path() / "dev/sda1")) {
    dir_.write("dev/sda1", "");
    fs::create_symlink("../../sda1", dir_.path() / "dev/disk/by-uuid" / Hex(kSystemSerial));
  }
  // The table is written aside, closed by the inner block and then renamed over the old one, so a
  // reader sees either the old table or the complete new one.
  const std::string temp = dir_.file("mounts.new");
  {
    std::ofstream out(temp);
    out << root_ << "/dev/sda1 / ext4 rw 0 0\n";
    for (const auto& line : lines) out << line << "\n";
  }
  fs::rename(temp, dir_.file("mounts"));
  platform::DriveMap::Instance().SetSource({dir_.file("mounts"), root_});
}

namespace {

ConnectionTestEnv& Connection() {
  // Made on first use and then shared by every later caller in the process.
  static ConnectionTestEnv env(true);
  return env;
}

}  // namespace

FakeDatabase::FakeDatabase(bool emptied) {
  Connection();
  if (!emptied) return;
  // Files are deleted before the folders and names whose ids they hold.
  Execute("DELETE FROM T_BackupInfo");
  Execute("DELETE FROM T_Category");
  Execute("DELETE FROM T_Files");
  Execute("DELETE FROM T_Directory");
  Execute("DELETE FROM T_Volume");
  Execute("DELETE FROM T_Filename");
  Execute("DELETE FROM T_Extension");
}

// The test's home (and the engine's lock folder in it) goes before the
// process ends, so no attachment may outlive a test.
FakeDatabase::~FakeDatabase() { CDBAccessMap::Instance().CloseAll(); }

std::string FakeDatabase::Path() { return Connection().DatabasePath(); }

void FakeDatabase::Execute(const std::string& sql) {
  fb::FbTransaction transaction(ThreadDatabase());
  transaction.Start();
  fb::FbStatement statement(transaction.Database(), transaction, sql);
  statement.Execute();
  transaction.Commit();
}

int64_t FakeDatabase::Scalar(const std::string& sql) {
  fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amRead);
  transaction.Start();
  fb::FbStatement statement(transaction.Database(), transaction, sql);
  statement.Execute();
  // Stays -1 when the query gives no row; otherwise only the first column of the first row counts.
  int64_t value = -1;
  if (statement.Fetch()) statement.Get(1, value);
  return value;
}

int32_t FakeDatabase::AddFile(int32_t directoryId, const std::string& name) {
  fb::FbTransaction transaction(ThreadDatabase());
  transaction.Start();
  fb::FbStatement names(transaction.Database(), transaction, "EXECUTE PROCEDURE SP_GET_FILENAMEID(?)");
  names.Set(1, name);
  // The procedure and the RETURNING clause below each give one row, which is read straight after
  // Execute without a Fetch.
  names.Execute();
  int32_t nameId = 0;
  names.Get(1, nameId);
  fb::FbStatement insert(transaction.Database(), transaction,
                         "INSERT INTO T_Files(C_FileID,C_RefFilenameID,C_RefDirectoryID,C_LastWriteTime,C_FileFlags) "
                         "VALUES (GEN_ID(G_PrimFileID,1),?,?,0,0) RETURNING C_FileID");
  insert.Set(1, nameId);
  insert.Set(2, directoryId);
  insert.Execute();
  int32_t id = -1;
  insert.Get(1, id);
  transaction.Commit();
  return id;
}

std::vector<std::string> FakeDatabase::Isql(const std::string& statements) { return Isql(statements, Path()); }

std::vector<std::string> FakeDatabase::Isql(const std::string& statements, const std::string& database) {
  const lumira::test::TempDir folder;
  const std::string script = folder.write("script.sql", "SET HEADING OFF;\n" + statements + "\n");
  int exitCode = -1;
  // isql is a separate process with its own connection, so it sees only what was committed before.
  const std::string out =
      lumira::test::RunProgram({"isql-fb", "-q", "-user", "SYSDBA", "-i", script, database}, &exitCode);
  std::vector<std::string> values;
  std::istringstream words(out);
  for (std::string word; words >> word;) values.push_back(word);
  // The marker in front makes a comparison with expected values fail, and keeps what was printed
  // beside it.
  if (exitCode != 0) values.insert(values.begin(), "isql-fb failed");
  return values;
}

int32_t CommitFolder(const std::string& path) {
  IRVDBDirectory* folder = nullptr;
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns an id.
  EXPECT_EQ(RVDBCreateDirectory(&folder, path.c_str()), RVDB_OK) << path;
  if (!folder) return -1;
  EXPECT_EQ(folder->Commit(), RVDB_OK) << path;
  int id = -1;
  folder->GetDirectoryID(&id);
  folder->Release();
  return id;
}

BackgroundProgram::BackgroundProgram() {
  fs::create_directories(dir_.path() / "bin");
  const fs::path program = dir_.path() / "bin" / "korp";
  const std::string log = dir_.file("starts.log");
  // The brackets make a start without options leave a line too, as [], and >> keeps the earlier
  // ones.
  dir_.write("bin/korp", "#!/bin/sh\necho \"[$*]\" >> '" + log + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  const std::string value = platform::ToDrivePath(dir_.path().string()) + "\\";
  HKEY key = nullptr;
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, kDBInstanceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  // The size passed counts the closing null, which belongs to REG_SZ data.
  RegSetValueEx(key, "DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

BackgroundProgram::~BackgroundProgram() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kDBInstanceKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  RegDeleteValue(key, "DefaultInstance");
  RegCloseKey(key);
}

std::vector<std::string> BackgroundProgram::WaitForStarts(size_t count) const {
  std::vector<std::string> lines;
  lumira::test::WaitUntil([&] {
    // Each poll reads the log from its start, so lines from the poll before must go or they would
    // count twice.
    lines.clear();
    std::ifstream log(dir_.file("starts.log"));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines.size() >= count;
  });
  return lines;
}

StatementTrace::StatementTrace() {
  // The stream is set before the level is raised; the destructor goes the other way, so tracing
  // stops before text_ is detached.
  CRVDBTrace::SetStream(&text_);
  CRVDBTrace::SetLevel(4);
}

StatementTrace::~StatementTrace() {
  CRVDBTrace::SetLevel(-1);
  CRVDBTrace::SetStream(nullptr);
}

bool StatementTrace::Has(const std::string& line) const {
  // The break put in front lets the first line match too, and the one after it keeps a longer line
  // that merely starts the same from matching.
  return ("\n" + text_.str()).find("\n" + line + "\n") != std::string::npos;
}

size_t StatementTrace::Count(const std::string& part) const {
  const std::string text = text_.str();
  size_t count = 0;
  // The search moves on by one character, so overlapping hits count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::set<std::string> StatementTrace::Texts() const {
  std::set<std::string> texts;
  std::istringstream lines(text_.str());
  // A line without the separator is kept whole, since find then gives npos; "SELECT 1  -- 5" would
  // become "SELECT 1".
  for (std::string line; std::getline(lines, line);) texts.insert(line.substr(0, line.find("  -- ")));
  return texts;
}

}  // namespace rvdba::test
