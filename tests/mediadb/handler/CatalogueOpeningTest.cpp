// A first start makes the catalogue while the window goes on: the window's
// thread hears "not open" at once instead of waiting seconds (minutes on a
// busy machine), a worker waits for the login and then has the catalogue,
// and the end of the program stops a creation under way. The catalogue is
// made once a process, so each start is a process of its own (the step
// below, run by the tests), as the program's starts are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/rvdba/support/TestDatabase.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// One start on the empty folder LUMIRA_CHILD_DB_DIR, this thread being the
// window's. Mode "open": prints what the window heard first, what a worker
// heard and what the window heard after it. Mode "end": the program ends
// right after the window asked; prints whether a worker still got it open.
TEST(CatalogueOpening, DISABLED_Step) {
  const char* folder = std::getenv("LUMIRA_CHILD_DB_DIR");
  const char* mode = std::getenv("LUMIRA_CHILD_MODE");
  ASSERT_TRUE(folder && mode);
  rvdba::CFirebirdRoot::Prepare();
  rvdba::RegSetStringDB("DBLocation", platform::ToDrivePath(folder) + "\\", HKEY_LOCAL_MACHINE);
  CWinApp app{"CatalogueOpeningTest"};
  CDatabaseHandler handler;
  const BOOL window = handler.EnsureOpen();
  if (std::string(mode) == "end") handler.EndOpening();
  BOOL worker = FALSE;
  std::thread([&] {
    worker = handler.EnsureOpen();
    rvdba::RVDBLogout();
  }).join();
  std::cout << "window " << window << ", worker " << worker << ", window after " << handler.EnsureOpen()
            << std::endl;
  handler.EndOpening();
  rvdba::RVDBEndOfProcess();
}

std::string RunStep(const std::string& mode) {
  rvdba::test::UseTestLockFolder();
  lumira::test::TempDir folder;
  setenv("LUMIRA_CHILD_DB_DIR", folder.path().c_str(), 1);
  setenv("LUMIRA_CHILD_MODE", mode.c_str(), 1);
  int exitCode = -1;
  const std::string out = lumira::test::RunProgram(
      {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=CatalogueOpening.DISABLED_Step"}, &exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  unsetenv("LUMIRA_CHILD_DB_DIR");
  unsetenv("LUMIRA_CHILD_MODE");
  return out;
}

TEST(CatalogueOpening, TheWindowGoesOnWhileAWorkerWaitsForTheNewCatalogue) {
  if (rvdba::test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's catalogue is made by its own first start";
  const std::string out = RunStep("open");
  EXPECT_NE(out.find("window 0, worker 1, window after 1"), std::string::npos) << out;
}

TEST(CatalogueOpening, TheEndOfTheProgramStopsTheCreationItDidNotWaitFor) {
  if (rvdba::test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's catalogue is made by its own first start";
  const std::string out = RunStep("end");
  EXPECT_NE(out.find("window 0, worker 0, window after 0"), std::string::npos) << out;
}

}  // namespace
