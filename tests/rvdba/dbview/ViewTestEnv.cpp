/*
 * Implements the shared helpers: a file is created on the fake disk and then recorded through the
 * write interface, rows are changed over a separate connection, and a hidden window gathers the
 * messages that event dispatching produces. A test typically changes rows with ExecuteElsewhere
 * and then calls WaitFor on the thread that made the window.
 */
#include "tests/rvdba/dbview/ViewTestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBConnection.h"
#include "rvdba/write/IRVDBWrite.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba::test {

int32_t WriteFile(FakeDrives& drives, const std::string& folder, const std::string& name, const char* artist,
                  int64_t mediaTime) {
  // The folder mnt/disk stands for drive D:, so this is the file that SetPath names below; it has
  // to exist before the write runs.
  std::filesystem::create_directories(drives.Folder("mnt/disk/" + folder));
  std::ofstream(drives.Folder("mnt/disk/" + folder + "/" + name)) << name;
  Ref<IRVDBWrite> write;
  EXPECT_EQ(RVDBCreateWrite(&write.p), RVDB_OK);
  write->SetPath(("D:\\" + folder + "\\" + name).c_str());
  if (artist) write->SetArtist(artist);
  EXPECT_EQ(write->Execute(), RVDB_OK);
  int id = 0;
  write->GetFileID(&id);
  EXPECT_EQ(write->Commit(), RVDB_OK);
  // 0 means that the stored time is left alone. The update follows the commit, so the row is
  // already there for it.
  if (mediaTime)
    FakeDatabase::Execute("UPDATE T_Files SET C_MediaCreationTm=" + std::to_string(mediaTime) +
                          " WHERE C_FileID=" + std::to_string(id));
  return id;
}

void ExecuteElsewhere(const std::vector<std::string>& statements) {
  fb::FbDatabase other(FakeDatabase::Path(), "SYSDBA", "");
  other.Connect();
  fb::FbTransaction transaction(other);
  transaction.Start();
  for (const std::string& sql : statements) {
    fb::FbStatement statement(other, transaction, sql);
    statement.Execute();
  }
  // Firebird delivers events at commit, so watchers hear nothing of these statements before this
  // line.
  transaction.Commit();
}

MessageWindow::MessageWindow() {
  window_ = CreateWindowEx(0, "Static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  EXPECT_TRUE(window_);
}

MessageWindow::~MessageWindow() {
  if (window_) DestroyWindow(window_);
}

bool MessageWindow::WaitFor(UINT message, WPARAM wParam) {
  // Events travel through the engine; polling gives them up to ten seconds.
  for (int wait = 0; wait < 400; ++wait) {
    EXPECT_EQ(RVDBDispatchEvents(), RVDB_OK);
    MSG msg;
    bool found = false;
    // The queue is drained even after a match, so Received() gets the whole batch and LastLParam()
    // belongs to its last message, which need not be the matching one. Matches collected by an
    // earlier call do not count, and messages with another id stay queued.
    while (PeekMessage(&msg, window_, message, message, PM_REMOVE)) {
      received_.push_back(msg.wParam);
      lParam_ = msg.lParam;
      if (msg.wParam == wParam) found = true;
    }
    if (found) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

}  // namespace rvdba::test
