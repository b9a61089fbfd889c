// The background program's service in this process: its run ends only once
// the scans it started have ended whole, so that the program's end, which
// stops the database engine next, meets no scan thread still letting go of
// its connection (the program crashed in that thread's end).
#include "mediadb/korp/CKorpService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/threads/ThreadDatabaseRelease.h"
#include "mediadb/korp/CKorpRequests.h"
#include "platform/files/PathConversion.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWatchFolder.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;
using lumira::test::WaitUntil;
using rvdba::test::FakeDatabase;
using mediadb::test::MediaDbTestEnv;

// The release of a thread's connection at its end, made slow on the scan's
// thread, as a detach is on a busy machine; the scan's releases done are
// counted.
PFN_THREAD_DATABASE_RELEASE g_release = nullptr;
std::atomic<int> g_scanReleases{0};

bool OnScanThread() {
  std::ifstream comm("/proc/thread-self/comm");
  std::string name;
  return std::getline(comm, name) && name == "MediascanEngine";
}

int SlowRelease() {
  const bool scan = OnScanThread();
  if (scan) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int result = g_release ? g_release() : 6;
  if (scan) ++g_scanReleases;
  return result;
}

TEST(KorpService, ARunEndsOnceItsScanThreadHasEnded) {
  MediaDbTestEnv env;
  TempDir dir;
  // Enough files that the run is stopped in the middle of its scan, once
  // the scan's thread has written a first record through its connection.
  for (int i = 0; i < 400; ++i) dir.write("Watched/song" + std::to_string(i) + ".mp3", "a song");
  const std::string watched = platform::ToDrivePath(dir.file("Watched")) + "\\";
  ASSERT_EQ(rvdba::RVDBAddWatchFolder(watched.c_str()), rvdba::RVDB_OK);
  const CKorpRequests requests(platform::ToDrivePath(dir.file("requests")));
  ASSERT_TRUE(requests.Prepare());
  std::ostringstream log;
  g_release = SetThreadDatabaseRelease(&SlowRelease);
  CKorpService service(requests, CKorpRequests::Now(), log);
  // The stopper reads the records through another program, so that it
  // opens no connection of its own in this process.
  std::thread stopper([&] {
    WaitUntil([] { return FakeDatabase::Isql("SELECT COUNT(*) FROM T_Files;") != std::vector<std::string>{"0"}; },
              std::chrono::seconds(60));
    service.Stop();
  });
  EXPECT_EQ(service.Run(), 0);
  stopper.join();
  EXPECT_NE(log.str().find("Scan interrupted"), std::string::npos) << log.str();
  EXPECT_EQ(g_scanReleases.load(), 1) << "the run ended before its scan's thread had let go of its connection";
  SetThreadDatabaseRelease(g_release);
  EXPECT_EQ(rvdba::RVDBRemoveWatchFolder(watched.c_str()), rvdba::RVDB_OK);
}

}  // namespace
