// The program's own database server and background program: started,
// found and ended as processes of the installation that DefaultInstance
// names; a real server (Debian's) is started from a test installation.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/CScrambleKey.h"
#include "rvdba/server/CStoredPasswords.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "rvdba/server/CDBServerInstance.h"
#include "platform/kernel/ProcessControl.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/rvdba/support/TestDatabase.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/WaitUntil.h"

namespace rvdba {
namespace {

namespace fs = std::filesystem;
using test::ConnectionTestEnv;

// A file that does not exist reads as an empty string; the waits for the background program's log
// rely on that.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the missing parent folders and replaces existing content. The stream is a temporary, so
// the text is written out and the file closed on return.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Polls every 100 ms, by default up to 100 times, which is about ten seconds. The condition is
// asked once more at the end, even after it has held, so it must bear repeated calls.
bool WaitFor(const std::function<bool()>& done, int tenths = 100) {
  for (int i = 0; i < tenths && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return done();
}

// An installation folder of the test's own, named by DefaultInstance; its
// server port is one where nothing listens.
class InstanceEnv {
 public:
  // Only an empty "bin" folder and the configuration are made. A test that needs a server or
  // background program puts it there itself, and one that does not gets the errors for a missing
  // program.
  InstanceEnv() : folder_(env_.Folder().path() / "instance") {
    fs::create_directories(folder_ / "bin");
    // The port comes back as part of the host name: "localhost/1" in the tests below.
    WriteText(folder_ / "firebird.conf", "RemoteServicePort = 1\n");
    UseFolder(folder_);
    for (const char* value : {"RunAsService", "UseLocalhost", "User"}) RegDeleteValueDB(value, HKEY_LOCAL_MACHINE);
  }
  // These three values are not removed by the destructor of env_, which runs after this one, so
  // they would reach the next test.
  ~InstanceEnv() {
    for (const char* value : {"RunAsService", "UseLocalhost", "User"}) RegDeleteValueDB(value, HKEY_LOCAL_MACHINE);
    CStoredPasswords::Remove("Password");
    ForgetFolder();
  }
  // Static, because the setting belongs to the whole registry and not to one object. Creating the
  // key also opens one that already exists.
  static void UseFolder(const fs::path& folder) {
    const std::string value = platform::ToDrivePath(folder.string()) + "\\";
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, kDBInstanceKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // The length of a REG_SZ value counts the terminating zero, hence the added 1.
    RegSetValueEx(key, "DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
  // May be called when the key or the value is already gone: one test forgets the folder itself,
  // and the destructor then does so again.
  static void ForgetFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kDBInstanceKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValue(key, "DefaultInstance");
    RegCloseKey(key);
  }
  const ConnectionTestEnv& Env() const { return env_; }
  const fs::path& Folder() const { return folder_; }
  std::string DriveFolder() const { return platform::ToDrivePath(folder_.string()); }

 private:
  // Must stay declared before folder_, whose initial value is a path inside the folder that env_
  // makes. Without the schema copy there is no database file at first.
  ConnectionTestEnv env_{false};
  fs::path folder_;
};

// One CRetryState goes through all five calls, since it carries the count of starts as well as the
// flags and the account text.
TEST(DatabaseServer, RestartsWithoutAServerAreCountedReportedAndRefusedAfterTheFourth) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local installation";
  InstanceEnv instance;
  CDBAccess access;
  CRetryState state;
  state.flags = CDBAccess::kCreateDatabase;
  // The first start finds no server program; the second also switches the
  // connection to TCP/IP; the fifth is refused before anything is tried.
  EXPECT_FALSE(access.RestartServer(state));
  EXPECT_EQ(state.result, RVDB_E_SERVICE_START);
  EXPECT_NE(state.text.str().find("Could not create DB proc LastError: 2\n"), std::string::npos) << state.text.str();
  EXPECT_EQ(access.Host(), "");
  EXPECT_FALSE(access.RestartServer(state));
  EXPECT_EQ(access.Host(), "localhost/1");
  // Compared as a whole, not bit by bit: the switch to TCP/IP sets its own flag and also clears
  // kCreateDatabase, which was set at the start.
  EXPECT_EQ(state.flags, static_cast<uint32_t>(CDBAccess::kUseTcp));
  EXPECT_FALSE(access.RestartServer(state));
  EXPECT_FALSE(access.RestartServer(state));
  const std::string afterFour = state.text.str();
  EXPECT_FALSE(access.RestartServer(state));
  // The refused call adds nothing to the account, yet it is counted: four starts and one refusal
  // give 5.
  EXPECT_EQ(state.text.str(), afterFour);
  EXPECT_EQ(state.reserved, 5u);
  // RunAsService is written once with this system's default (no service
  // manager); switched on, the missing service manager is reported and the
  // process is used.
  DWORD runAsService = 7;
  // The variable starts at 7, so the 0 checked next must have come from the registry.
  ASSERT_TRUE(RegQueryDwordDB("RunAsService", runAsService, HKEY_LOCAL_MACHINE));
  EXPECT_EQ(runAsService, 0u);
  runAsService = 1;
  RegSetValueDB("RunAsService", REG_DWORD, &runAsService, sizeof runAsService, HKEY_LOCAL_MACHINE);
  // A fresh state is needed here, because the count in the first one is used up and the call would
  // be refused before it looked at the service setting.
  CRetryState service;
  EXPECT_FALSE(access.RestartServer(service));
  EXPECT_NE(service.text.str().find("Could not OpenSCManager. LastError: 120\n"), std::string::npos);
  EXPECT_NE(service.text.str().find("Could not create DB proc LastError: 2\n"), std::string::npos);
}

// The first attach of a thread over TCP/IP finds no server and no server
// program to start: the attach ends with the start's code and its account.
TEST(DatabaseServer, AttachWithoutServerEndsWithTheStartsCodeAndAccount) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local installation";
  InstanceEnv instance;
  const DWORD useLocalhost = 1;
  // Sends the attach over TCP/IP; otherwise the database would be opened without a server and none
  // would be looked for.
  RegSetValueDB("UseLocalhost", REG_DWORD, &useLocalhost, sizeof useLocalhost, HKEY_LOCAL_MACHINE);
  // The initializer sets the first byte and leaves the other 31 zero, which makes a password of
  // one character. It is scrambled in place, the form in which the setting is stored.
  uint8_t scrambled[32] = {'x'};
  CScrambleKey key = CScrambleKey::Default();
  ScrambleBuffer(scrambled, sizeof scrambled, &key);
  RegSetValueDB("Password", REG_BINARY, scrambled, sizeof scrambled, HKEY_LOCAL_MACHINE);
  CDBAccessMap map;
  try {
    map.GetDBAccessPtr();
    ADD_FAILURE() << "attached without a server";
  } catch (const CIBPPExtensionException& error) {
    // The origin shows that the error was passed on from the construction of the connection, and
    // the code is that of the failed server start, not of the refused attach.
    EXPECT_EQ(error.Origin(), "Unhandled on Construction");
    EXPECT_EQ(error.ErrorCode(), RVDB_E_SERVICE_START);
  }
  // The connection object stays in the map after the failed attach and still holds the account, so
  // it can be asked for without attaching again.
  const std::string text = map.GetOrCreateAccess()->GetLastErrorText();
  EXPECT_NE(text.find("Could not create DB proc LastError: 2\n"), std::string::npos) << text;
  EXPECT_EQ(map.Host(), "localhost/1");
}

// Each step uses a new CRetryState, so the text compared is that of one call alone.
TEST(DatabaseServer, ServerProgramPathAndSecurityDatabaseReport) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local installation";
  InstanceEnv instance;
  {
    CRetryState state;
    std::string path;
    EXPECT_EQ(CDBAccess::GetServerExePath(path, state), RVDB_E_SERVER_ACCESS);
    EXPECT_EQ(state.result, RVDB_E_SERVER_ACCESS);
    EXPECT_EQ(state.text.str(), "Cannot access sever-executable %s. _access returns -1");
  }
  // The link only has to be there for the access check; nothing in this test starts it.
  fs::create_symlink("/bin/true", instance.Folder() / "bin" / "fbserver");
  {
    CRetryState state;
    std::string path;
    EXPECT_EQ(CDBAccess::GetServerExePath(path, state), RVDB_OK);
    // The path is given back in drive form, built from the DefaultInstance folder.
    EXPECT_EQ(path, instance.DriveFolder() + "\\bin\\fbserver");
  }
  CDBAccess access;
  {
    CRetryState state;
    access.AppendSecurityDatabaseReport(state);
    EXPECT_EQ(state.text.str(), "Security database: \"" + instance.DriveFolder() +
                                    "\\Security.fdb\" CANNOT be accessed. Last error: 2\n\n");
  }
  // Ten characters, which must appear below as a low size part of 10 and a high part of 0.
  WriteText(instance.Folder() / "Security.fdb", "0123456789");
  {
    CRetryState state;
    access.AppendSecurityDatabaseReport(state);
    const std::string text = state.text.str();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // report begins with the line.
    EXPECT_EQ(text.rfind("Security database: \"" + instance.DriveFolder() + "\\Security.fdb\" can be accessed.\n", 0),
              0u)
        << text;
    EXPECT_NE(text.find("WIN32_FIND_DATA: for cFileName: Security.fdb\n"), std::string::npos) << text;
    EXPECT_NE(text.find("nFileSizeHigh: 0 nFileSizeLow: 10\n\n\n"), std::string::npos) << text;
  }
  // Without the setting, the registry's code and the report's text.
  InstanceEnv::ForgetFolder();
  CRetryState state;
  std::string path;
  EXPECT_EQ(CDBAccess::GetServerExePath(path, state), RVDB_E_FAIL);
  EXPECT_NE(state.text.str().find("Qeury value DefaultInstance failed! Cannot find DB-Directory!. LastError: "),
            std::string::npos);
}

TEST(DatabaseServer, BackgroundProgramGetsItsOptionAtIdlePriority) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local installation";
  InstanceEnv instance;
  const fs::path log = instance.Folder() / "korp.log";
  // A stand-in that notes its arguments, niceness and working folder.
  const std::string script =
      "#!/bin/sh\nprintf '[%s] %s %s\\n' \"$*\" \"$(nice)\" \"$(pwd)\" >> '" + log.string() + "'\n";
  // The second copy is kept for the end of the test, when the one in "bin" has been removed.
  WriteText(instance.Folder() / "bin" / "korp", script);
  WriteText(instance.Folder() / "korp.sh", script);
  fs::permissions(instance.Folder() / "bin" / "korp", fs::perms::owner_all);
  const std::string folder = (instance.Folder() / "bin").string();
  // The noted line is the arguments in brackets, the niceness and the working folder. Option 1
  // thus gives "[/watchdirchanged] 19 " followed by the "bin" folder; 19 is the lowest priority
  // Linux has.
  const struct {
    int option;
    uint32_t result;
    const char* line;  // what the program notes, empty: not started
  } cases[] = {
      {0, RVDB_OK, "[] 19 "},
      {1, RVDB_OK, "[/watchdirchanged] 19 "},
      {2, RVDB_OK, "[/shutdownkorp] 19 "},
      {3, RVDB_E_INVALIDARG, ""},
      {-1, RVDB_E_INVALIDARG, ""},
  };
  for (const auto& c : cases) {
    // The script appends to the log, so a line left by the previous option would end the wait too
    // early and spoil the comparison.
    fs::remove(log);
    EXPECT_EQ(RVDBStartKORP(c.option), c.result) << c.option;
    if (*c.line) {
      // The program runs on its own, and its line may come after the call has returned.
      EXPECT_TRUE(WaitFor([&] { return !ReadText(log).empty(); })) << c.option;
      EXPECT_EQ(ReadText(log), c.line + folder + "\n") << c.option;
    } else {
      // That nothing was started can only be seen by giving a wrongly started program some time to
      // write its line.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_FALSE(fs::exists(log)) << c.option;
    }
  }
  fs::remove(instance.Folder() / "bin" / "korp");
  // Option 0 is valid, so a missing program gives the general failure and not the code for a bad
  // argument. This holds only while no "korp" lies beside the test program either.
  EXPECT_EQ(RVDBStartKORP(0), RVDB_E_FAIL);

  // Without one in the instance, the one beside the program is started.
  const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "korp";
  fs::copy_file(instance.Folder() / "korp.sh", beside, fs::copy_options::overwrite_existing);
  fs::permissions(beside, fs::perms::owner_all);
  fs::remove(log);
  EXPECT_EQ(RVDBStartKORP(1), RVDB_OK);
  EXPECT_TRUE(WaitFor([&] { return !ReadText(log).empty(); }));
  EXPECT_EQ(ReadText(log), "[/watchdirchanged] 19 " + beside.parent_path().string() + "\n");
  // This file lies outside the temporary folder, so nothing else removes it. Left behind, it would
  // be found by the next run, whose check for a missing program would then fail.
  fs::remove(beside);
}

TEST(DatabaseServer, TerminateProcEndsProcessesByPathOrFileNameButNeverItself) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local installation";
  InstanceEnv instance;
  const fs::path first = instance.Folder() / "bin" / "napper";
  const fs::path second = instance.Folder() / "other" / "napper";
  fs::create_directories(second.parent_path());
  // Two links of the same name in different folders give two processes that differ in path but not
  // in file name.
  fs::create_symlink("/bin/sleep", first);
  fs::create_symlink("/bin/sleep", second);
  int ids[2] = {};
  for (int i = 0; i < 2; ++i) {
    platform::ProcessControl::Start start;
    start.program = (i ? second : first).string();
    // Sixty seconds outlast the checks, and the processes end by themselves if the test stops
    // early.
    start.arguments = {"60"};
    DWORD error = 0;
    ASSERT_TRUE(platform::ProcessControl::StartDetached(start, error, &ids[i])) << error;
  }
  std::vector<int> found;
  ASSERT_TRUE(platform::ProcessControl::FindProcesses(first.string(), found));
  // The search names only the first path but finds both, so the file name alone is enough for a
  // match.
  EXPECT_EQ(found.size(), 2u);
  // TerminateProc takes a drive path, while FindProcesses above takes a Linux path. Both processes
  // must be gone when it returns, as the checks that follow do not wait.
  EXPECT_TRUE(CDBAccess::TerminateProc(platform::ToDrivePath(first.string())));
  EXPECT_FALSE(platform::ProcessControl::IsRunning(ids[0]));
  EXPECT_FALSE(platform::ProcessControl::IsRunning(ids[1]));
  // This very program is never among the processes to end (ending the
  // others of its name would end the tests that run beside this one).
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string self;
  // The entries in cmdline are separated by zero bytes; the first is the name under which this
  // program was started.
  std::getline(cmdline, self, '\0');
  ASSERT_TRUE(platform::ProcessControl::FindProcesses(self, found));
  EXPECT_EQ(std::count(found.begin(), found.end(), platform::ProcessControl::CurrentProcessId()), 0);
  DWORD refused = 0;
  // The refusal must lie in Terminate itself: if it went through, the test run would end here.
  EXPECT_FALSE(platform::ProcessControl::Terminate(platform::ProcessControl::CurrentProcessId(), refused));
  // Finding no process to end counts as success, so callers need not check first whether one runs.
  EXPECT_TRUE(CDBAccess::TerminateProc("C:\\nowhere\\no-such-program-here"));
  DWORD error = 0;
  platform::ProcessControl::Start missing;
  missing.program = (instance.Folder() / "bin" / "absent").string();
  EXPECT_FALSE(platform::ProcessControl::StartDetached(missing, error));
  EXPECT_EQ(error, 2u);
}

// Splits at the first equals sign, so a value may contain more of them: "A=b=c" gives "b=c" for
// "A". Lines without one are skipped, and a later line replaces an earlier one of the same name.
std::map<std::string, std::string> ReadEnv(const fs::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (const size_t equals = line.find('='); equals != std::string::npos)
      values[line.substr(0, equals)] = line.substr(equals + 1);
  return values;
}

// A connection that is to go over TCP/IP finds no server, starts the
// installation's server and attaches through it; ending the server ends
// its process.
TEST(DatabaseServer, UnreachableServerIsStartedAndShutDown) {
  if (ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "local installation";
  InstanceEnv instance;
  int status = -1;
  lumira::test::RunProgram({RVDBA_SERVER_SCRIPTS "/server-instance.sh", instance.Folder().string()}, &status);
  // The script's exit code 77 stands for a missing Firebird server; any other code but 0 fails the
  // test on the next line.
  LUMIRA_REQUIRE_TOOL(status != 77, "the Firebird server");
  ASSERT_EQ(status, 0);
  const auto values = ReadEnv(instance.Folder() / "instance.env");
  // The test's database belongs to SYSDBA, who attaches over the server.
  fs::copy_file(test::SchemaTemplate(), instance.Env().DatabasePath());
  RegSetStringDB("User", "SYSDBA", HKEY_LOCAL_MACHINE);
  uint8_t stored[32] = {};
  // A name that the script did not write makes at() throw, which fails the test here and not later
  // with an empty password.
  const std::string password = values.at("LUMIRA_FB_SYSDBA_PASSWORD");
  // The password must fit into the 32 bytes; the rest of the buffer stays zero.
  std::memcpy(stored, password.data(), password.size());
  CScrambleKey key = CScrambleKey::Default();
  ScrambleBuffer(stored, sizeof stored, &key);
  RegSetValueDB("Password", REG_BINARY, stored, sizeof stored, HKEY_LOCAL_MACHINE);
  const DWORD useLocalhost = 1;
  RegSetValueDB("UseLocalhost", REG_DWORD, &useLocalhost, sizeof useLocalhost, HKEY_LOCAL_MACHINE);
  // Whatever happens below, the started server does not outlive the test.
  struct Stop {
    // Declared after the instance and so destroyed before it, while DefaultInstance still names
    // the folder of the server to stop. It also covers the early returns of the ASSERT lines;
    // after a normal run it finds the server already ended.
    ~Stop() { CDBAccess::ShutdownServer(); }
  } stop;
  const std::string loopback = "localhost/" + values.at("LUMIRA_FB_PORT");
  ASSERT_EQ(CDBServerInstance::LoopbackHost(), loopback);
  // Without this the attach could reach a server that was already running, and the test would not
  // show that one is started.
  ASSERT_FALSE(CDBServerInstance::ServerRuns());
  {
    // The block ends the map and its attachment before the server is shut down below.
    CDBAccessMap map;
    CDBAccess* access = nullptr;
    try {
      access = map.GetDBAccessPtr();
    } catch (const fb::FbException& error) {
      FAIL() << error.what();
    }
    EXPECT_EQ(access->Host(), loopback);
    EXPECT_TRUE(CDBServerInstance::ServerRuns());
    std::vector<int> processes;
    ASSERT_TRUE(platform::ProcessControl::FindProcesses(instance.Folder().string() + "/bin/fbserver", processes));
    // Exactly one: the tries made while the server comes up must not start a second.
    EXPECT_EQ(processes.size(), 1u);
    fb::FbTransaction transaction(access->GetDatabase(), fb::TAM::amRead);
    transaction.Start();
    fb::FbStatement statement(access->GetDatabase(), transaction,
                              "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "
                              "CURRENT_CONNECTION");
    statement.Execute();
    std::string protocol;
    ASSERT_TRUE(statement.Fetch());
    statement.Get(1, protocol);
    // Firebird adds the IP version to the name, as in "TCPv4" or "TCPv6", so only the first three
    // letters are compared. An attachment without a server has no remote protocol.
    EXPECT_EQ(protocol.substr(0, 3), "TCP");
    transaction.Commit();
    map.Logout();
  }
  EXPECT_EQ(CDBAccess::ShutdownServer(), 0);
  std::vector<int> processes;
  ASSERT_TRUE(platform::ProcessControl::FindProcesses(instance.Folder().string() + "/bin/fbserver", processes));
  EXPECT_TRUE(processes.empty());
  // The server's process is gone when the shutdown returns. Once, on a
  // loaded machine, its port still answered a probe right after; the
  // probe is given the one bound of the waits, and a port that answers
  // past it names whatever listens there.
  const bool portFree = lumira::test::WaitUntil([] { return !CDBServerInstance::ServerRuns(); });
  EXPECT_TRUE(portFree) << lumira::test::RunProgram({"ss", "-ltnp", "sport = :" + values.at("LUMIRA_FB_PORT")});
}

}  // namespace
}  // namespace rvdba
