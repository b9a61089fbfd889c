#pragma once
// What the row tests stand on: a fake machine whose drives come from a
// mount table made by the test (C: the root, then a fixed disk, a stick, a
// disc and a network share), and the process's own connection layer on a
// database with the built schema, emptied of rows for each test.

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace rvdba::test {

class FakeDrives {
 public:
  static constexpr uint32_t kSystemSerial = 0x5EED0001;
  static constexpr uint32_t kDiskSerial = 0x0D15C001;
  static constexpr uint32_t kStickSerial = 0x1234ABCD;
  static constexpr uint32_t kDiscSerial = 0x0CD00001;

  // C: (fixed), D: fixed disk, E: stick, F: disc, G: \\nas\photos.
  FakeDrives();
  ~FakeDrives();

  // Mount-table lines after the root's; the drive map and the volume
  // manager forget what they knew.
  void Mount(const std::vector<std::string>& lines);
  // A mount-table line of a device with a file-system id (made under dev/).
  std::string Device(const std::string& folder, const std::string& uuid, const std::string& type);
  std::string Network(const std::string& folder, const std::string& source);
  // The Linux folder that drive `letter` (D onwards) stands for.
  std::string Folder(const std::string& relative) const { return root_ + "/" + relative; }
  const std::vector<std::string>& Standard() const { return standard_; }

 private:
  lumira::test::TempDir dir_;
  std::string root_;
  std::vector<std::string> standard_;
  int devices_ = 0;
};

// The process connection on a database holding the built schema; every
// FakeDatabase empties the volume, folder, file, backup and category rows.
class FakeDatabase {
 public:
  // `emptied` false keeps the rows: a test that reads what a child
  // process left in the home they share.
  explicit FakeDatabase(bool emptied = true);
  ~FakeDatabase();
  FakeDatabase(const FakeDatabase&) = delete;
  FakeDatabase& operator=(const FakeDatabase&) = delete;
  // Linux path of the database file.
  static std::string Path();
  // Runs statements in a transaction of their own on the thread's connection.
  static void Execute(const std::string& sql);
  static int64_t Scalar(const std::string& sql);
  // A file row in the folder, for tests of removal.
  static int32_t AddFile(int32_t directoryId, const std::string& name);
  // What isql-fb prints for the statements, headings off; each value of
  // each row as one element.
  static std::vector<std::string> Isql(const std::string& statements);
  // The same on another database file.
  static std::vector<std::string> Isql(const std::string& statements, const std::string& database);
};

// The row id of the folder `path` (drive form, trailing backslash), made
// with its parents through its directory object when missing.
int32_t CommitFolder(const std::string& path);

// A stand-in for the background program of the installation, which notes
// the option it was started with, one line per start.
class BackgroundProgram {
 public:
  BackgroundProgram();
  ~BackgroundProgram();
  // Waits until `count` starts were noted and returns their options.
  std::vector<std::string> WaitForStarts(size_t count) const;

 private:
  lumira::test::TempDir dir_;
};

// The library trace at the statement level while it lives.
class StatementTrace {
 public:
  StatementTrace();
  ~StatementTrace();
  std::string Text() const { return text_.str(); }
  // Whether one whole line of the trace is `line`.
  bool Has(const std::string& line) const;
  // How often `part` occurs in the trace.
  size_t Count(const std::string& part) const;
  // The statement texts traced, each once, without the values after them.
  std::set<std::string> Texts() const;

 private:
  std::ostringstream text_;
};

}  // namespace rvdba::test
