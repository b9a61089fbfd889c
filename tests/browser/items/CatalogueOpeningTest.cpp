// A first start makes the catalogue while the window goes on: the window's
// thread hears "not open" at once instead of waiting seconds (minutes on a
// busy machine), a worker waits for the login and then has the catalogue,
// the photos the window's list read meanwhile are recorded once it is made,
// and the
// end of the program stops a creation under way. The catalogue is
// made once a process, so each start is a process of its own (the step
// below, run by the tests), as the program's starts are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "browser/items/CYVTessoItem.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/server/RVDBRegistry.h"
#include "tests/rvdba/server/ConnectionTestEnv.h"
#include "tests/files/support/Record.h"
#include "tests/rvdba/support/TestDatabase.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Counts the window's looks while it waits.
class Looks : public CUserInterfaceCallback {
 public:
  explicit Looks(int& count) : m_count(count) {}
  void SetPosition(int) override {}
  BOOL Continue() override {
    ++m_count;
    return TRUE;
  }

 private:
  int& m_count;
};

// One start on the empty folder LUMIRA_CHILD_DB_DIR, this thread being the
// window's. Mode "open": the window reads two photos' records as its list
// does; prints what the window heard first, what a worker heard, what the
// window heard after it and how many photos have their row. Mode "end": the
// program ends right after the window asked. Mode "wait": the window then
// waits for the catalogue.
TEST(CatalogueOpening, DISABLED_Step) {
  const char* folder = std::getenv("LUMIRA_CHILD_DB_DIR");
  const char* mode = std::getenv("LUMIRA_CHILD_MODE");
  ASSERT_TRUE(folder && mode);
  rvdba::CFirebirdRoot::Prepare();
  rvdba::RegSetStringDB("DBLocation", platform::ToDrivePath(folder) + "\\", HKEY_LOCAL_MACHINE);
  CWinApp app{"CatalogueOpeningTest"};
  CDatabaseHandler handler;
  handler.LetTheWindowGoOn(true);
  SetDatabaseHandler(&handler);
  const BOOL window = handler.EnsureOpen();
  // One photo read by a row of the list, one by the record reader.
  lumira::test::TempDir photos;
  std::string paths[2];
  for (int i = 0; i < 2; ++i) {
    const std::string photo = photos.file(i ? "b.jpg" : "a.jpg");
    std::ofstream(photo, std::ios::binary) << "not much of a photo";
    paths[i] = platform::ToDrivePath(photo);
  }
  {
    auto* record = new CFileInfo;
    record->SetPath(paths[0].c_str());
    auto* row = new CYVTessoItem(record);
    row->AddRef();
    row->GetFileInfo(FALSE);
    row->Release();
    lumira::test::Record read;
    GetTavikQZ()->GetFileInfo(paths[1].c_str(), read.get(), FALSE, nullptr, FALSE, TRUE);
  }
  if (std::string(mode) == "end") handler.EndOpening();
  // Mode "wait": the window waits on purpose, as for a command the user gave.
  int looks = 0;
  BOOL waited = FALSE;
  if (std::string(mode) == "wait") {
    Looks progress(looks);
    waited = handler.WaitUntilOpen(&progress);
  }
  BOOL worker = FALSE;
  std::thread([&] {
    worker = handler.EnsureOpen();
    rvdba::RVDBLogout();
  }).join();
  int recorded = 0;
  for (const std::string& path : paths) {
    lumira::test::Record stored;
    if (handler.IsOpen() && handler.LookUpFileInfoFromDB(path.c_str(), stored.get())) ++recorded;
  }
  std::cout << "window " << window << ", worker " << worker << ", window after " << handler.EnsureOpen()
            << ", photos recorded " << recorded << ", creation stopped " << rvdba::RVDBCatalogueCreationCancelled()
            << ", the window waited " << waited << " with " << (looks > 0 ? "looks" : "no look") << std::endl;
  SetDatabaseHandler(nullptr);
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

TEST(CatalogueOpening, TheWindowGoesOnWhileAWorkerWaitsAndWhatItReadIsRecorded) {
  if (rvdba::test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's catalogue is made by its own first start";
  const std::string out = RunStep("open");
  EXPECT_NE(out.find("window 0, worker 1, window after 1, photos recorded 2, creation stopped 0"), std::string::npos) << out;
}

// A command the user gave waits for the catalogue instead of doing
// nothing, and the window answers meanwhile.
TEST(CatalogueOpening, AWindowThatWaitsOnPurposeGetsTheCatalogueOnceMade) {
  if (rvdba::test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's catalogue is made by its own first start";
  const std::string out = RunStep("wait");
  // The wait ends with the login, after the photos read meanwhile were
  // recorded: what the user does next cannot meet them half written.
  EXPECT_NE(out.find("window 0, worker 1, window after 1, photos recorded 2, creation stopped 0, the window waited 1 with looks"),
            std::string::npos)
      << out;
}

TEST(CatalogueOpening, TheEndOfTheProgramStopsTheCreationItDidNotWaitFor) {
  if (rvdba::test::ConnectionTestEnv::ServerMode()) GTEST_SKIP() << "a server's catalogue is made by its own first start";
  const std::string out = RunStep("end");
  EXPECT_NE(out.find("window 0, worker 0, window after 0, photos recorded 0, creation stopped 1"), std::string::npos) << out;
}

}  // namespace
