// Refusals of stored data in the log: once per read, and a bounded number.
#include "libs/lentix/RefusalLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libs/lentix/CContainerStream.h"
#include "tests/support/ScopedEnv.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RefusalLog, OneReadWritesItsFirstReasonOnlyAndTheLogEndsWithANotice) {
  const struct {
    const char* what;
    std::vector<std::vector<std::string>> reads;  // the reasons of each read
    std::vector<std::string> logged;
  } rows[] = {
      {"each read its first reason", {{"a", "b"}, {"c"}}, {"a", "c"}},
      {"a read without reasons writes nothing", {{}, {"d", "e", "f"}}, {"d"}},
      {"the fourth line is the last: a notice",
       {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}},
       {"1", "2", "3", "further refusals of stored data are not logged"}},
  };
  for (const auto& row : rows) {
    std::ostringstream out;
    RefusalLog log(out, 4);
    for (const auto& reasons : row.reads) {
      const RefusalLog::Read read;
      const RefusalLog::Read nested;  // a stream read inside a database read
      for (const std::string& reason : reasons) log.Write(reason);
    }
    EXPECT_EQ(Lines(out.str()), row.logged) << row.what;
  }
}

// Reasons written outside any read still count against the bound.
TEST(RefusalLog, ReasonsOutsideAReadAreEachWrittenUpToTheBound) {
  std::ostringstream out;
  RefusalLog log(out, 3);
  for (const char* reason : {"x", "y", "z", "w"}) log.Write(reason);
  EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{"x", "y", "further refusals of stored data are not logged"}));
}

// A damaged container read again and again, as the entries of a damaged
// database are: the debug output receives a bounded number of lines.
TEST(RefusalLog, AThousandDamagedContainersDoNotFloodTheDebugOutput) {
  const std::string damaged = std::string("VQRL") + std::string("\0\0\0\3", 4) + "not a sub chunk at all";
  const lumira::test::ScopedEnv debug("LUMIRA_DEBUG", "1");
  testing::internal::CaptureStderr();
  size_t refused = 0;
  for (int i = 0; i < 1000; ++i) {
    CContainerStream stream;
    try {
      stream.ReadBuffer(reinterpret_cast<const unsigned char*>(damaged.data()), damaged.size(), nullptr);
    } catch (...) {
      ++refused;
    }
  }
  const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
  EXPECT_EQ(refused, 1000u);
  EXPECT_GE(lines.size(), 1u);
  EXPECT_LE(lines.size(), RefusalLog::kProcessLines);
}

}  // namespace
