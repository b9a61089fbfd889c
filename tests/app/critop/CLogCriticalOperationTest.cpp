/*
 * Checks the log of marked file accesses by comparing its raw bytes and the message boxes it leads
 * to. Some tests start a child program that ends in a chosen way and leaves its log behind; others
 * write log bytes by hand or use markers in this process. Recovery or a check of one log then
 * runs, and the recorder set as message box route holds the reports for comparison. The tests
 * share the common configuration folder, so the fixture gives up this process's log and removes
 * leftovers after each test.
 */
#include "app/critop/CLogCriticalOperation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "foundation/config/CConfigurationManager.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kRecord = CLogCriticalOperation::kRecordSize;

// Answers IDOK at once, so a report never waits for a user, and keeps texts and types in the order
// shown.
struct Recorder : IMessageBoxRoute {
  int ShowMessageBox(LPCSTR text, UINT type) override {
    texts.emplace_back(text);
    types.push_back(type);
    return IDOK;
  }
  std::vector<std::string> texts;
  std::vector<UINT> types;
};

std::string LinuxOf(const CString& drivePath) {
  std::string linux;
  // EXPECT is used because ASSERT would need a void function; after a failed conversion the test
  // goes on with whatever the string holds.
  EXPECT_TRUE(platform::ToLinuxPath(drivePath.GetString(), linux)) << drivePath.GetString();
  return linux;
}

fs::path CommonFolder() { return LinuxOf(GetConfigurationManager()->GetCommonFolder().GetFullPathString()); }

std::vector<std::string> LogsInCommonFolder() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CommonFolder())) {
    const std::string name = entry.path().filename().string();
    // A match at position 0 means the name starts with CritOp. That takes CritOp.log and
    // CritOp_2.log but not Last_Failed_Critical_Operation.log.
    if (name.rfind("CritOp", 0) == 0) names.push_back(name);
  }
  // A directory iterator gives no particular order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// Writes the low byte first and needs four bytes from `at` on: 340 is 0x154 and becomes 54 01 00
// 00.
void PutInt(std::string& record, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A record as the log holds it, of an access on `thread`.
std::string Record(const std::string& path, const std::string& where = "Test.cpp", int line = 1, uint32_t thread = 7) {
  // The layout is the thread at 0, the source name at 4, the line at 36 and the path at
  // kPathOffset, with zeros between. Each replace swaps equal lengths, so the record keeps its
  // size. The name may have at most 31 bytes, or its closing zero is lost to the line number.
  std::string record(kRecord, '\0');
  PutInt(record, 0, thread);
  record.replace(4, where.size(), where);
  for (int i = 0; i < 4; ++i) record[36 + i] = static_cast<char>((line >> (8 * i)) & 0xFF);
  record.replace(CLogCriticalOperation::kPathOffset, path.size(), path);
  return record;
}

// The mark a fault on `thread` appends.
std::string FaultMark(uint32_t thread) {
  std::string record(kRecord, '\0');
  PutInt(record, 0, thread);
  // The literal is split because f and a are hex digits: written in one piece, the \x escape would
  // swallow them. The mark is six bytes, where a normal record has its source name.
  record.replace(4, 6, "\x7F" "fault");
  return record;
}

// Reading through c_str() stops at the first zero, so the padding after the path is dropped. The
// caller must make sure that the record exists.
std::string PathAt40(const std::string& bytes, size_t record = 0) {
  return std::string(bytes.c_str() + record * kRecord + CLogCriticalOperation::kPathOffset);
}

// The whole wording is compared, so a change to the message has to be made here too.
std::string ReportText(const std::string& file, const std::string& copy) {
  return "Accessing the \"" + file +
         "\" file has caused an error.\nThe file endangers the stable functioning of the program. Please do not try "
         "to open this file again.\n(You can move it to a different folder or delete it.)\nIf you wish to help us "
         "improve the program, send the file along with the \"" +
         copy + "\" file via email to our support. Thank you.";
}

std::vector<std::string> ChildLines(const std::vector<std::string>& arguments, int* exitCode) {
  std::vector<std::string> all{CRITOP_CHILD};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const std::string output = lumira::test::RunProgram(all, exitCode);
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text closed by a newline counts as a line; a last piece cut off when the child dies is
  // dropped.
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(output.substr(start, end - start));
  return lines;
}

class CLogCriticalOperationTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageBoxRoute(&m_recorder); }
  // The log is given up while the recorder is still the route, and the route is reset before the
  // recorder is destroyed with the fixture. The names are collected before the first removal, so
  // no folder is changed while it is being read.
  void TearDown() override {
    DeleteCriticalOperationLog();
    SetMessageBoxRoute(nullptr);
    for (const auto& name : LogsInCommonFolder()) fs::remove(CommonFolder() / name);
    fs::remove(CommonFolder() / "Last_Failed_Critical_Operation.log");
  }
  std::string CopyDrivePath() {
    return platform::ToDrivePath((CommonFolder() / "Last_Failed_Critical_Operation.log").string());
  }
  Recorder m_recorder;
};

// A kill or a power cut leaves the records of every access that ran, all
// of them healthy: nothing is named. A fault marks the log with its thread,
// and only that thread's open access is named.
TEST_F(CLogCriticalOperationTest, AnUnmarkedLogNamesNoFile) {
  const std::string a = "C:\\Pictures\\fine.jpg";
  // The accented letters and the %s must come through unchanged, which shows that a path is not
  // used as a format string.
  const std::string b = "C:\\Pictures\\damaged \xC3\xA9t\xC3\xA9 %s.mpg";
  struct Case {
    const char* mode;
    size_t records;  // what the run left in its log
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"crash", 3, {}},    // A, B and A again; then killed
      {"fault", 3, {b}},   // A open on one thread, B faults on another
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    m_recorder.texts.clear();
    int exitCode = 0;
    const auto lines = ChildLines({c.mode, a, b}, &exitCode);
    EXPECT_NE(exitCode, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("LOG|", 0), 0u);
    EXPECT_NE(lines[0].find("\\CritOp.log"), std::string::npos) << lines[0];
    const std::string left = lumira::test::TempDir::read((CommonFolder() / "CritOp.log").string());
    ASSERT_EQ(left.size(), c.records * kRecord);
    // The first four bytes hold the child's thread id, which differs from run to run, so the
    // comparison starts behind them.
    EXPECT_EQ(left.substr(4, kRecord - 4), Record(a, "Decoder.cpp", 120).substr(4));
    EXPECT_EQ(left.substr(kRecord + 4, kRecord - 4), Record(b, "Examiner.cpp", 340).substr(4));

    RecoverCriticalOperationLogs();
    std::vector<std::string> expected;
    for (const std::string& file : c.named) expected.push_back(ReportText(file, CopyDrivePath()));
    EXPECT_EQ(m_recorder.texts, expected);
    if (!c.named.empty()) {
      EXPECT_EQ(m_recorder.types[0] & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
      const std::string copy =
          lumira::test::TempDir::read((CommonFolder() / "Last_Failed_Critical_Operation.log").string());
      // The copy holds the entire old log, healthy records included, not just the record that was
      // named.
      EXPECT_EQ(copy, left);
    }
    EXPECT_EQ(fs::file_size(CommonFolder() / "CritOp.log"), 0u) << "the old log is gone; this run's is empty";
    // Without this the next row's child would find CritOp.log in use and write CritOp_2.log
    // instead.
    DeleteCriticalOperationLog();
    EXPECT_TRUE(LogsInCommonFolder().empty());
  }
}

TEST_F(CLogCriticalOperationTest, ACleanRunLeavesNoLog) {
  int exitCode = -1;
  ChildLines({"clean", "C:\\Pictures\\a.jpg"}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(LogsInCommonFolder().empty());
  RecoverCriticalOperationLogs();
  EXPECT_TRUE(m_recorder.texts.empty());
}

TEST_F(CLogCriticalOperationTest, ASecondRunningInstanceWritesTheNextLog) {
  // This process takes CritOp.log first; only then does the child have to move on to the next
  // name.
  RecoverCriticalOperationLogs();
  ASSERT_NE(std::string(GetCriticalOperationLogPath().GetString()).find("\\CritOp.log"), std::string::npos);
  int exitCode = 0;
  const auto lines = ChildLines({"hold", "C:\\Videos\\clip.avi"}, &exitCode);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("\\CritOp_2.log"), std::string::npos) << lines[0];
  for (const auto& line : lines) EXPECT_EQ(line.rfind("REPORT", 0), std::string::npos) << "our log is in use";
  // One record means that the child's access was begun and never ended.
  EXPECT_EQ(fs::file_size(CommonFolder() / "CritOp_2.log"), kRecord);
  EXPECT_EQ(fs::file_size(CommonFolder() / "CritOp.log"), 0u) << "ours is untouched";

  // The next start of ours finds the other instance's leftover; it was
  // killed, so it names nothing.
  DeleteCriticalOperationLog();
  RecoverCriticalOperationLogs();
  EXPECT_TRUE(m_recorder.texts.empty());
  EXPECT_FALSE(fs::exists(CommonFolder() / "CritOp_2.log"));
}

TEST_F(CLogCriticalOperationTest, OldLogsAreJudgedByTheirUnpairedRecords) {
  const std::string a = Record("C:\\a.jpg");
  const std::string b = Record("C:\\b.jpg");
  const std::string c9 = Record("C:\\c.jpg", "Test.cpp", 1, 9);
  const std::string fault = FaultMark(7);
  // Two equal records cancel out as begin and end. In a + b + a, the two a's pair up and b stays
  // open, while three equal records are not reduced to one but reported three times. Only records
  // with the fault's thread count: c9 was written by thread 9, so a fault on 7 names b alone.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> reported;
  } cases[] = {
      {"begun, begun, one ended", a + b + a + fault, {"C:\\b.jpg"}},
      {"two equal markers both open", a + a + fault, {}},
      {"one record three times", a + a + a + fault, {"C:\\a.jpg", "C:\\a.jpg", "C:\\a.jpg"}},
      {"two files open", a + b + fault, {"C:\\a.jpg", "C:\\b.jpg"}},
      {"open on another thread than the fault", c9 + b + fault, {"C:\\b.jpg"}},
      {"the fault on a thread with nothing open", a + b + FaultMark(9), {}},
      {"open, but no fault", a + b, {}},
      {"not whole records", a + "xyz", {}},
      {"empty", "", {}},
  };
  lumira::test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_recorder.texts.clear();
    // The log lies outside the common folder, yet the report still names a copy inside it.
    const std::string log = dir.write("CritOp_7.log", c.bytes);
    // True means the log could be taken over and judged, even when it is empty or names nothing;
    // false is for a log held by someone else.
    EXPECT_TRUE(CheckCriticalOperationLog(platform::ToDrivePath(log).c_str()));
    std::vector<std::string> expected;
    for (const auto& file : c.reported) expected.push_back(ReportText(file, CopyDrivePath()));
    EXPECT_EQ(m_recorder.texts, expected);
    EXPECT_FALSE(fs::exists(log)) << "deleted in every case";
  }

  const std::string held = platform::ToDrivePath(dir.write("CritOp_8.log", b));
  // Share mode 0 refuses other opens while the handle lives, which is how a running instance's log
  // looks to the check.
  HANDLE other = CreateFile(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  m_recorder.texts.clear();
  EXPECT_FALSE(CheckCriticalOperationLog(held.c_str())) << "another instance's log";
  EXPECT_TRUE(m_recorder.texts.empty());
  CloseHandle(other);
  EXPECT_TRUE(fs::exists(dir.file("CritOp_8.log")));
}

TEST_F(CLogCriticalOperationTest, MarkersWriteWholeRecordsAndTheLastEndEmptiesTheLog) {
  RecoverCriticalOperationLogs();
  const std::string log = LinuxOf(GetCriticalOperationLogPath());
  auto size = [&] { return fs::file_size(log); };

  // A long path runs on into the zero area; beyond 1,023 bytes it is cut at
  // a whole character.
  const std::string longPath = "C:\\" + std::string(297, 'x');
  // Four single bytes come first, so each two-byte character starts at an even offset. The one at
  // 1022 would need bytes 1022 and 1023, and a limit of 1,023 bytes leaves room for just the
  // first, so the cut falls at 1,022.
  std::string overlong = "C:\\x";
  while (overlong.size() < 1100) overlong += "\xC3\xA9";
  {
    CLogCriticalOperation first, second, third;
    first.Begin("C:\\one.jpg", "AVeryLongSourceFileNameThatDoesNotFit.cpp", 77);
    EXPECT_EQ(size(), kRecord);
    second.Begin(longPath.c_str(), "Two.cpp", 2);
    second.Begin("C:\\ignored.jpg", "Two.cpp", 3);  // started once only
    third.Begin(overlong.c_str(), "Three.cpp", 3);
    EXPECT_EQ(size(), 3 * kRecord);
    const std::string bytes = lumira::test::TempDir::read(log);
    // The name field spans bytes 4 to 35, and its last byte stays zero to end the text before the
    // line number.
    EXPECT_EQ(std::string(bytes.c_str() + 4), "AVeryLongSourceFileNameThatDoes") << "31 bytes";
    EXPECT_EQ(PathAt40(bytes, 0), "C:\\one.jpg");
    EXPECT_EQ(PathAt40(bytes, 1), longPath);
    const std::string cut = PathAt40(bytes, 2);
    EXPECT_EQ(cut.size(), 1022u) << "1,023 would split a character";
    EXPECT_EQ(cut, overlong.substr(0, 1022));
    first.End();
    // Ending appends a second record instead of removing the first. The file is not emptied yet
    // because two markers are still open.
    EXPECT_EQ(size(), 4 * kRecord);
    first.End();  // ended once only
    EXPECT_EQ(size(), 4 * kRecord);
  }
  EXPECT_EQ(size(), 0u) << "the destructors ended the rest";
}

TEST_F(CLogCriticalOperationTest, MarkersFromManyThreadsLeaveAnEmptyLog) {
  RecoverCriticalOperationLogs();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The number is captured by value, since the loop changes t while the threads run.
    threads.emplace_back([t] {
      const std::string path = "C:\\file" + std::to_string(t) + ".jpg";
      for (int i = 0; i < 200; ++i) {
        // The marker lives for one pass and its destructor ends it, giving 1,600 begin and end
        // pairs over the eight threads. The log is empty at the close only if no thread's record
        // is left behind when another's end empties the file.
        CLogCriticalOperation marker;
        marker.Begin(path.c_str(), "Worker.cpp", i);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(fs::file_size(LinuxOf(GetCriticalOperationLogPath())), 0u);
}

}  // namespace
