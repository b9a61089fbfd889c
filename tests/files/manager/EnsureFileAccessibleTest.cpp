/*
 * Checks how CTavikQZ::EnsureFileAccessible decides whether a record's file can be used when it
 * cannot be reached. FakeMachine supplies the drives and collects change notifications, while
 * ScriptedUser answers questions and records messages. Each test first fills a record through the
 * manager, then makes the call and compares the return value with what the user was asked or told.
 * The search for a missing file is replaced by SearchingManager, so its outcome is an input of the
 * test.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "tests/files/support/Record.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/PathConversion.h"
#include "platform/user/UserTypes.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"

namespace fs = std::filesystem;
using lumira::test::FakeMachine;
using lumira::test::ScriptedUser;

namespace {

// A manager whose search for a missing file gives a scripted answer.
class SearchingManager : public CTavikQZ {
 public:
  // Stands in for the search. Only a result of 0 puts a new path into the record; other results
  // leave the old path, so a caller must look at the result before it uses the path.
  int LocateFile(CFileInfo* record, BOOL, int, const char*) override {
    if (result == 0) record->SetPath(newPath.c_str());
    return result;
  }
  int result = -1;
  std::string newPath;
};

using lumira::test::Record;

TEST(EnsureFileAccessible, AMissingStickIsAskedForUntilItIsPluggedIn) {
  FakeMachine machine;
  ScriptedUser user;
  machine.Mount({{"STICK", "1111-AAAA"}});
  machine.Broadcast();
  std::ofstream(machine.StickFolder("STICK") + "/photo.jpg") << "x";
  Record record;
  // The record has to be filled while the stick is mounted as D:, because the later question names
  // the device and not just the path.
  ASSERT_EQ(GetTavikQZ()->GetFileInfo("D:\\photo.jpg", record.get(), 0, nullptr, 0, 1), 1);
  machine.Mount({});
  machine.Broadcast();

  EXPECT_EQ(GetTavikQZ()->EnsureFileAccessible(record.get(), FALSE), 0);
  ASSERT_EQ(user.asked.size(), 1u);
  // The number in the message is the volume serial in decimal: 1111-AAAA is 0x1111AAAA, which is
  // 286370474.
  EXPECT_NE(user.asked[0].find("Cannot find the device \"STICK\" (No.: 286370474) with the \"photo.jpg\" file"),
            std::string::npos)
      << user.asked[0];

  // The user plugs the stick in behind another one and says OK.
  user.answer = [&] {
    // OTHER takes D: this time and STICK moves to E:, so the file is found again only if the
    // record follows the volume and not its old letter.
    machine.Mount({{"OTHER", "2222-BBBB"}, {"STICK", "1111-AAAA"}});
    machine.Broadcast();
    return IDOK;
  };
  EXPECT_EQ(GetTavikQZ()->EnsureFileAccessible(record.get(), FALSE), 1);
  EXPECT_STREQ(record->GetPath(), "E:\\photo.jpg");
  EXPECT_EQ(user.asked.size(), 2u);
}

TEST(EnsureFileAccessible, OffTheMainThreadAMissingFileIsOnlyReported) {
  FakeMachine machine;
  ScriptedUser user;
  const std::string path = platform::ToDrivePath(machine.dir.file("gone.jpg"));
  Record record;
  // gone.jpg is never written to the disk; this call only serves to give the record its path.
  GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.c_str()), record.get(), 0, nullptr, nullptr);
  SearchingManager manager;
  // A search would succeed here, so the 0 expected below shows that its answer plays no part off
  // the main thread.
  manager.result = 0;
  int result = -1;
  // The join directly after the start makes it valid to read result and the user's lists without a
  // lock.
  std::thread([&] { result = manager.EnsureFileAccessible(record.get(), FALSE); }).join();
  EXPECT_EQ(result, 0);
  ASSERT_EQ(user.told.size(), 1u);
  EXPECT_EQ(user.told[0], "File " + path + " not found");
  EXPECT_TRUE(user.asked.empty());
  // With TRUE as the second argument the same missing file adds no message: the count stays at 1.
  std::thread([&] { result = manager.EnsureFileAccessible(record.get(), TRUE); }).join();
  EXPECT_EQ(user.told.size(), 1u);
}

TEST(EnsureFileAccessible, OnTheMainThreadTheSearchAnswerDecides) {
  FakeMachine machine;
  ScriptedUser user;
  const std::string gone = platform::ToDrivePath(machine.dir.file("gone.jpg"));
  const std::string found = platform::ToDrivePath(machine.dir.write("found.jpg", "x"));
  // One row gives the search result and the user's answer, then the expected return value, number
  // of questions and (old path, new path) notifications.
  struct Case {
    const char* what;
    int search;
    int answer;
    int result;
    size_t questions;
    std::vector<std::pair<std::string, std::string>> posted;
  } cases[] = {
      {"found elsewhere", 0, IDNO, 1, 0, {{gone, found}}},
      {"search cancelled, kept", 3, IDNO, 0, 1, {}},
      {"search cancelled, deleted", 3, IDYES, 0, 1, {{gone, ""}}},
      {"skip all", 4, IDNO, 1, 1, {}},
      {"no search", -1, IDNO, 0, 0, {}},
  };
  // Record and manager are new for each row, since a successful search changes the record's path.
  for (const Case& c : cases) {
    Record record;
    GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(gone.c_str()), record.get(), 0, nullptr, nullptr);
    SearchingManager manager;
    manager.result = c.search;
    manager.newPath = found;
    user.asked.clear();
    user.answer = [&] { return c.answer; };
    // Questions and notifications gather in shared objects, so both lists are emptied or they
    // would count the rows before.
    machine.changedPaths.clear();
    EXPECT_EQ(manager.EnsureFileAccessible(record.get(), FALSE), c.result) << c.what;
    ASSERT_EQ(user.asked.size(), c.questions) << c.what;
    if (c.questions) {
      EXPECT_EQ(user.asked[0], "Do you wish to delete gone.jpg from the database?") << c.what;
    }
    // Notifications are posted, not delivered at once; without pumping the messages changedPaths
    // would still be empty here.
    machine.Pump();
    EXPECT_EQ(machine.changedPaths, c.posted) << c.what;
  }
}

}  // namespace
