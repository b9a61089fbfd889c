#include "foundation/trace/CFunctionTrace.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

std::string LogText(const std::string& name) {
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  std::string linux;
  if (!platform::ToLinuxPath(folder + "\\" + name + ".log", linux)) return {};
  return lumira::test::TempDir::read(linux);
}

void Inner(const char* log) {
  CFunctionTrace trace(7, log, "Inner");
  CFunctionTrace::Message(&trace, "value %d of %s", 42, "x");
}

TEST(CFunctionTrace, NestedCallsIndentByFourAndTheLogEndsWhenClosed) {
  {
    CFunctionTrace outer(7, "trace_nested", "Outer", "a=1");
    Inner("trace_nested");
  }
  CloseAllTraceLogs();
  const std::string text = LogText("trace_nested");
  EXPECT_TRUE(std::regex_search(text, std::regex("^Logging started at \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n"
                                                 "=+\r\n\r\n")))
      << text;
  const std::string body = text.substr(text.find("\r\n\r\n") + 4);
  EXPECT_EQ(body,
            "FUNCTION:\"Outer\"\r\n"
            "PARAM:\"a=1\"\r\n"
            "{\r\n"
            "    FUNCTION:\"Inner\"\r\n"
            "    {\r\n"
            "        value 42 of x\r\n"
            "    }\r\n"
            "}\r\n"
            "\r\n==============\r\nEnd of Logging\r\n");
}

TEST(CFunctionTrace, WithoutALogNameNothingIsWritten) {
  {
    CFunctionTrace trace(9, nullptr, "Quiet", "p");
    EXPECT_FALSE(trace.IsActive());
    CFunctionTrace::Message(&trace, "never");
  }
  CloseAllTraceLogs();
  EXPECT_EQ(LogText("(null)"), "");
  EXPECT_EQ(LogText("Quiet"), "");
}

TEST(CFunctionTrace, LinesOfSeveralThreadsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  {
    CFunctionTrace root(11, "trace_threads", "Root");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&root, t] {
        for (int i = 0; i < kLines; ++i) CFunctionTrace::Message(&root, "thread %d line %d %s", t, i, "payload");
      });
    for (auto& thread : threads) thread.join();
  }
  CloseAllTraceLogs();
  std::istringstream lines(LogText("trace_threads"));
  std::string line;
  int messages = 0;
  const std::regex whole("    thread \\d line \\d+ payload\r");
  while (std::getline(lines, line))
    if (line.find("thread") != std::string::npos) {
      EXPECT_TRUE(std::regex_match(line, whole)) << line;
      ++messages;
    }
  EXPECT_EQ(messages, kThreads * kLines);
}

TEST(CFunctionTrace, EveryRunStartsTheLogAfresh) {
  for (int run = 0; run < 2; ++run) {
    { CFunctionTrace trace(12, "trace_afresh", run ? "Second" : "First"); }
    CloseAllTraceLogs();
  }
  const std::string text = LogText("trace_afresh");
  EXPECT_EQ(text.find("First"), std::string::npos);
  EXPECT_NE(text.find("Second"), std::string::npos);
}

}  // namespace
