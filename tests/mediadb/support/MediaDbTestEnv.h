#pragma once
// What the handler tests stand on: the fake drives of the database tests
// (C: the root, D: a fixed disk, E: a stick, F: a disc, G: \\nas\photos), a
// database with the built schema and no rows, a scripted user, the
// application object (the test's thread is the GUI thread) and an open
// handler registered with the file model.

#include <string>

#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/mfc/CWinApp.h"
#include "tests/files/support/Record.h"
#include "tests/files/support/ScriptedUser.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace mediadb::test {

using lumira::test::Record;

class MediaDbTestEnv {
 public:
  // `emptied` false keeps the rows the database holds (see FakeDatabase).
  explicit MediaDbTestEnv(bool emptied = true);
  ~MediaDbTestEnv();

  // Writes `content` to `relative` under the Linux folder of a drive
  // ("mnt/disk" is D:) and returns the file's drive path under `drive`.
  std::string File(const std::string& mount, const std::string& drive, const std::string& relative,
                   const std::string& content = "x");
  // Reads the file from disk into the record (no database).
  void ReadFromDisk(const std::string& path, CFileInfo* record);
  // One value of a query through isql-fb.
  static std::string IsqlValue(const std::string& query);
  static int64_t Count(const std::string& table);
  // The GUI thread's part of a worker's invocation: runs queued
  // synchronizers until `done` holds.
  template <typename Done>
  void DrainUntil(Done done) {
    while (!done()) DrainOnce();
  }
  void DrainOnce();

  rvdba::test::FakeDrives drives;
  rvdba::test::FakeDatabase database;
  lumira::test::ScriptedUser user;
  CWinApp app{"MediaDbTest"};
  CDatabaseHandler handler;
};

}  // namespace mediadb::test
