/*
 * Checks that one new file in a watched folder leads to one call of the listener, and that the
 * shared manager is gone once the closing of the application is announced. The listener counts the
 * call and then signals an event; the test makes a change, waits for the event and only then reads
 * the count. A second change in another folder acts as a fence behind which a late extra call
 * would show.
 */
#include <atomic>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "files/notify/CFSNotificationMgr.h"
#include "foundation/config/CApplicationClosingListener.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Counts the calls per watched path and signals each.
class Counting : public IFSNotificationMgr {
 public:
  // The event resets itself when a wait succeeds, so a wait uses up one signal and the next wait
  // needs a new notification.
  Counting() : event(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}
  ~Counting() override { CloseHandle(event); }
  void OnFSNotification(CFSNotificationItem* item) override {
    // Counting comes before signalling, so a test woken by the event already finds this call in
    // the count.
    if (item->m_path.CompareNoCase(first) == 0) ++firstCalls;
    SetEvent(event);
  }
  CString first;
  std::atomic<int> firstCalls{0};
  HANDLE event;
};

// Moves a file made elsewhere into the folder: one change, whatever the
// file system reports for writing it.
void MoveIn(const lumira::test::TempDir& dir, const fs::path& folder, const char* name) {
  const std::string made = dir.write(std::string("made-") + name, "x");
  fs::rename(made, folder / name);
}

TEST(CFSNotificationMgr, AFileCreatedInAWatchedFolderReachesTheListenerOnce) {
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "watched/One");
  fs::create_directories(dir.path() / "other");
  const std::string watched = platform::ToDrivePath((dir.path() / "watched/One").string());
  const std::string other = platform::ToDrivePath((dir.path() / "other").string());
  {
    CFSNotificationMgr manager;
    Counting listener;
    listener.first = watched.c_str();
    manager.AddListener(&listener);
    // Registering the same listener again must not double its calls, or the count of 1 below would
    // be 2.
    manager.AddListener(&listener);

    CFSNotificationItem item(watched.c_str(), FILE_NOTIFY_CHANGE_FILE_NAME, FALSE);
    ASSERT_TRUE(manager.AddItem(item));
    EXPECT_NE(item.m_hChange, nullptr);
    CString otherCase = watched.c_str();
    otherCase.MakeUpper();
    CFSNotificationItem again(otherCase, FILE_NOTIFY_CHANGE_FILE_NAME, FALSE);
    EXPECT_FALSE(manager.AddItem(again));
    EXPECT_EQ(again.m_hChange, nullptr);
    CFSNotificationItem missing((watched + "\\nowhere").c_str(), FILE_NOTIFY_CHANGE_FILE_NAME, FALSE);
    EXPECT_FALSE(manager.AddItem(missing));
    EXPECT_EQ(manager.GetWatchedCount(), 1u);

    MoveIn(dir, dir.path() / "watched/One", "a.jpg");
    ASSERT_EQ(WaitForSingleObject(listener.event, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(listener.firstCalls.load(), 1);

    // A change elsewhere, delivered after any second call for the first
    // folder would have been.
    CFSNotificationItem second(other.c_str(), FILE_NOTIFY_CHANGE_FILE_NAME, FALSE);
    ASSERT_TRUE(manager.AddItem(second));
    MoveIn(dir, dir.path() / "other", "b.jpg");
    ASSERT_EQ(WaitForSingleObject(listener.event, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(listener.firstCalls.load(), 1);
    // The listener is declared after the manager and so destroyed first, which is why it leaves
    // the manager while both still live.
    manager.RemoveListener(&listener);
  }
}

TEST(CFSNotificationMgr, IsOneProcessWideManagerUntilTheApplicationCloses) {
  CFSNotificationMgr* manager = GetFSNotificationMgr();
  EXPECT_EQ(GetFSNotificationMgr(), manager);
  GetApplicationClosingListener()->NotifyClosing();
  EXPECT_FALSE(CSingleton<CFSNotificationMgr>::HasInstance());
}

}  // namespace
