/*
 * Checks how the running program looks at itself: its loaded modules, the names of code addresses,
 * its memory and its call stack. A function defined here serves as the known address, which must
 * fall into the test program's module and be named after its symbol.
 */
#include "platform/diag/ProcessModules.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/diag/Exceptions.h"
#include "platform/kernel/Synch.h"

// C linkage keeps the symbol's name as written, which the test below looks for in the text;
// noinline keeps a body of its own at that address.
extern "C" __attribute__((noinline)) int DiagTestExportedFunction(int x) { return x * 3 + 1; }

TEST(ProcessModulesTest, SnapshotHoldsTheProgramAndItsLibraries) {
  platform::ModuleRange modules[256];
  const int count = platform::SnapshotModules(modules, 256);
  ASSERT_GT(count, 1);
  const auto own = reinterpret_cast<DWORD64>(&DiagTestExportedFunction);
  bool found = false;
  for (int i = 0; i < count; ++i) {
    // A module covers base up to, but not including, base + size.
    if (own >= modules[i].base && own < modules[i].base + modules[i].size) {
      EXPECT_NE(std::string(modules[i].path).find("platform_diag_tests"), std::string::npos) << modules[i].path;
      found = true;
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(platform::SnapshotModules(modules, 1), 1) << "a short table is filled, never overrun";
}

TEST(ProcessModulesTest, CodeAddressesNameModuleAndSymbol) {
  char text[300];
  // Four bytes into the function, so the text must carry the offset as +0x4 and not just the
  // symbol.
  const auto address = reinterpret_cast<DWORD64>(&DiagTestExportedFunction) + 4;
  ASSERT_TRUE(platform::DescribeCodeAddress(address, text, sizeof text));
  EXPECT_NE(std::string(text).find("platform_diag_tests!DiagTestExportedFunction+0x4"), std::string::npos) << text;
  EXPECT_FALSE(platform::DescribeCodeAddress(16, text, sizeof text)) << "no module holds the first page";
}

TEST(ProcessModulesTest, ReadingMemoryNeverFaults) {
  const char readable[8] = "abcdefg";
  char out[8] = {};
  // Starts at a value no read here gives, so the check shows that the count was really written.
  SIZE_T got = 99;
  EXPECT_TRUE(ReadProcessMemory(GetCurrentProcess(), readable, out, sizeof out, &got));
  EXPECT_EQ(got, sizeof out);
  EXPECT_STREQ(out, "abcdefg");
  // Address 16 lies in the first page, which is not mapped. The call must report failure and a
  // count of 0 where a plain copy would end the process.
  EXPECT_FALSE(ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<LPCVOID>(16), out, 8, &got));
  EXPECT_EQ(got, 0u);
  EXPECT_FALSE(ReadProcessMemory(reinterpret_cast<HANDLE>(0x1234), readable, out, 8, &got)) << "another process";
}

TEST(ProcessModulesTest, CallStackOfTheCallerStartsInTheCaller) {
  DWORD64 frames[8] = {};
  // Without a context the walk starts at the caller, so the first frame must lie in this test's
  // body and not in CaptureCallStack. GoogleTest builds the class name from the test's name, which
  // is why the symbol contains it.
  const int n = platform::CaptureCallStack(nullptr, frames, 8);
  ASSERT_GT(n, 1);
  char text[300];
  ASSERT_TRUE(platform::DescribeCodeAddress(frames[0], text, sizeof text));
  EXPECT_NE(std::string(text).find("CallStackOfTheCallerStartsInTheCaller"), std::string::npos) << text;
}
