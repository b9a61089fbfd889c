/*
 * Exercises the crash report from its parts up to the finished log: exception names, the module
 * and segment behind an address, file checksums, the store of recorded exceptions, and whole
 * reports written to the log file and read back. No fault is raised; the tests fill
 * EXCEPTION_RECORD and CONTEXT by hand and pass pointers to them, so an address such as 0x10,
 * where nothing is mapped, can be chosen freely. The log tests share one file and one text held in
 * memory, so they delete the file and forget the text around their own work.
 */
#include "foundation/crash/CrashReport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/crash/CrashRecorder.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Kernel.h"
#include "tests/support/TempDir.h"

TEST(CrashReportTest, ExceptionNames) {
  const struct {
    DWORD code;
    const char* name;
  } cases[] = {
      {0xC0000005u, "ACCESS_VIOLATION"},
      {0xC00000FDu, "STACK_OVERFLOW"},
      {0x80000003u, "BREAKPOINT"},
      {0xE06D7363u, "UNHANDLED_CXX_EXCEPTION"},  // std::terminate
      {0x40000015u, "PROGRAM_ABORTED"},          // abort
  };
  for (const auto& c : cases) EXPECT_STREQ(GetExceptionName(c.code), c.name);
}

namespace {
// The non-zero values place this array among the data stored in the file, in contrast to the
// zero-filled array below.
int g_initialisedData[4] = {1, 2, 3, 4};
char g_zeroFilledData[65536];  // beyond the file's bytes: only in memory
}  // namespace

TEST(CrashReportTest, LogicalAddressNamesModuleSegmentAndOffset) {
  char module[MAX_PATH];
  DWORD codeSection = 0, dataSection = 0, zeroSection = 0, offset = 0, zeroOffset = 0;
  ASSERT_TRUE(GetLogicalAddress(reinterpret_cast<PVOID>(&FileChecksum), module, sizeof module, codeSection, offset));
  EXPECT_NE(std::string(module).find("foundation_tests"), std::string::npos) << module;
  ASSERT_TRUE(GetLogicalAddress(&g_initialisedData[1], module, sizeof module, dataSection, offset));
  // Zero-filled data lies past the segment's bytes in the file but within
  // its size in memory, and still belongs to it.
  ASSERT_TRUE(GetLogicalAddress(&g_zeroFilledData[60000], module, sizeof module, zeroSection, zeroOffset));
  EXPECT_GE(codeSection, 1u);
  EXPECT_NE(codeSection, dataSection);
  // The numbers stand for loadable segments, not linker sections: initialised and zero-filled data
  // share the writable segment, so only the offset tells them apart. Code lies in a segment of its
  // own because it needs other access rights.
  EXPECT_EQ(zeroSection, dataSection);
  EXPECT_GT(zeroOffset, offset);
  int onTheStack = 0;
  EXPECT_FALSE(GetLogicalAddress(&onTheStack, module, sizeof module, codeSection, offset)) << "no file maps the stack";
}

TEST(CrashReportTest, PureVirtualCallIsToldApartFromItsCode) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = EXCEPTION_NONCONTINUABLE_EXCEPTION;
  // No module is mapped at 0x10, so the text must fall back to "Unknown" and still return the
  // address it was given.
  record.ExceptionAddress = reinterpret_cast<PVOID>(0x10);
  EXCEPTION_POINTERS pointers{&record, nullptr};
  CString text;
  EXPECT_EQ(DescribeFailure(record.ExceptionCode, &pointers, text), record.ExceptionAddress);
  EXPECT_STREQ(text.GetString(),
               "Failure in module \"Unknown\" at address 0x10\nError code=0xc0000025 (NONCONTINUABLE_EXCEPTION).");
  // The exception code stays the same; one parameter holding 0xFFF is what turns the wording from
  // NONCONTINUABLE_EXCEPTION into a pure virtual call.
  record.NumberParameters = 1;
  record.ExceptionInformation[0] = 0xFFF;
  DescribeFailure(record.ExceptionCode, &pointers, text);
  EXPECT_NE(std::string(text.GetString()).find("(pure virtual function call)"), std::string::npos);
}

namespace {

struct Mapping {
  uint64_t start, end;
  std::string path;
};

// Returns the address ranges of this process in ascending order, as the kernel lists them. The
// made-up first entry gives the first real mapping a predecessor, so the gap search can start at
// index 1 and won't offer the lowest pages.
std::vector<Mapping> ReadMappings() {
  // The lowest pages are never mapped.
  std::vector<Mapping> mappings{{0, 0x100000, ""}};
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    Mapping m{};
    char* rest = nullptr;
    // A line starts like "7f001000-7f003000 r-xp": the first conversion stops at the dash, and
    // rest + 1 begins the second number just after it.
    m.start = std::strtoull(line.c_str(), &rest, 16);
    m.end = std::strtoull(rest + 1, nullptr, 16);
    const size_t slash = line.find('/');
    if (slash != std::string::npos) m.path = line.substr(slash);
    mappings.push_back(m);
  }
  return mappings;
}

}  // namespace

// A data file mapped twice, far apart (the database's lock file is), once
// had the crash log name it for every failure in the code between.
TEST(CrashReportTest, TheFailingCodeIsNamedNotAFileMappedAroundIt) {
  const auto code = reinterpret_cast<uint64_t>(&FileChecksum);
  const std::vector<Mapping> mappings = ReadMappings();
  const long page = sysconf(_SC_PAGESIZE);
  // A free page below the program's code and one above it.
  uint64_t below = 0, above = 0;
  // Every gap that ends at or before the code replaces the last one, so below ends up in the
  // nearest gap; above keeps the first gap past the code. With 4 KiB pages, a gap from 0x5000 to
  // 0x8000 is wide enough (0x3000 against 0x2000) and would give 0x7000 as below or 0x5000 as
  // above.
  for (size_t i = 1; i < mappings.size(); ++i) {
    const uint64_t gapStart = mappings[i - 1].end, gapEnd = mappings[i].start;
    if (gapEnd - gapStart < static_cast<uint64_t>(2 * page)) continue;
    if (gapEnd <= code) below = gapEnd - page;
    if (gapStart > code && !above) above = gapStart;
  }
  if (!below || !above) GTEST_SKIP() << "no free room on both sides of the program";
  lumira::test::TempDir dir;
  const std::string lockFile = dir.file("fb_lock_test");
  const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, page), 0);
  // The gaps were read before the directory and file were made, and allocations since then may
  // have filled one. MAP_FIXED_NOREPLACE refuses to overwrite such a mapping, where MAP_FIXED
  // would silently destroy it; the address checks after the close catch a refusal. Closing the
  // descriptor leaves both mappings in place.
  void* low = mmap(reinterpret_cast<void*>(below), page, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 0);
  void* high = mmap(reinterpret_cast<void*>(above), page, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 0);
  close(fd);
  ASSERT_EQ(low, reinterpret_cast<void*>(below));
  ASSERT_EQ(high, reinterpret_cast<void*>(above));

  EXCEPTION_RECORD record{};
  record.ExceptionCode = 0xC0000005u;
  record.ExceptionAddress = reinterpret_cast<PVOID>(code);
  EXCEPTION_POINTERS pointers{&record, nullptr};
  CString text;
  DescribeFailure(record.ExceptionCode, &pointers, text);
  munmap(low, page);
  munmap(high, page);
  const std::string log = text.GetString();
  // The two pages span the code, so a search that joined all mappings of one file into a single
  // range from lowest to highest would name the lock file here.
  EXPECT_NE(log.find("Failure in module \"foundation_tests\""), std::string::npos) << log;
  EXPECT_EQ(log.find("fb_lock_test"), std::string::npos) << log;
}

TEST(CrashReportTest, FileChecksumAddsBytesIndexesAndBlockStarts) {
  lumira::test::TempDir dir;
  const std::string linux = dir.write("ones.bin", std::string(300, '\x01'));
  const std::string path = platform::ToDrivePath(linux);
  // Block 0: 256 ones + 0..255; block 1: 44 ones + 0..43 + its start 256.
  EXPECT_EQ(FileChecksum(path.c_str()), 256u + 32640u + 44u + 946u + 256u);
  EXPECT_EQ(FileChecksum("C:\\no\\such\\file"), 0u);
}

// One record more than the store holds is written, so whatever earlier tests left there is gone
// too, and just the first of these records is lost. The addresses 0x1000 + i differ, so the copy
// found for the second record must show 0x1001 and cannot be mistaken for a neighbour.
TEST(CrashReportTest, The64thRecordOverwritesTheFirst) {
  CONTEXT context{};
  std::vector<EXCEPTION_RECORD> records(kExceptionRecordCount + 1);
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    records[i].ExceptionAddress = reinterpret_cast<PVOID>(0x1000 + i);
    EXCEPTION_POINTERS pointers{&records[i], &context};
    RecordException(&pointers);
  }
  TExceptionRecordCopy copy;
  EXCEPTION_POINTERS first{&records[0], &context};
  EXCEPTION_POINTERS second{&records[1], &context};
  EXPECT_FALSE(FindExceptionRecord(&first, copy));
  ASSERT_TRUE(FindExceptionRecord(&second, copy));
  EXPECT_EQ(copy.record.ExceptionAddress, records[1].ExceptionAddress);
}

TEST(CrashReportTest, CrashLogLiesInTheCommonConfigurationFolder) {
  MSJExceptionHandler handler;
  // The folder may come with a trailing separator; it is stripped so that exactly one backslash
  // joins folder and file name in the comparison.
  std::string folder = GetConfigurationManager()->GetCommonFolder().GetFullPathString().GetString();
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(std::string(MSJExceptionHandler::GetCrashLogPath()), folder + "\\Crash.log");
}

TEST(CrashReportTest, ReportOfARecordWithoutStackOrReadableCode) {
  MSJExceptionHandler handler;
  const std::string path = MSJExceptionHandler::GetCrashLogPath();
  // The check for the leading empty lines looks at the very start of the log, so no report from an
  // earlier test may stand before this one.
  DeleteFile(path.c_str());
  EXCEPTION_RECORD record{};
  record.ExceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
  record.ExceptionAddress = reinterpret_cast<PVOID>(0x7);
  CONTEXT context{};
  context.Rip = 0x10;
  EXCEPTION_POINTERS pointers{&record, &context};
  const auto today = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "build:466   %02d.%02d.%d  ", now.wDay, now.wMonth, now.wYear);
    return std::string(text);
  };
  // The date is taken on both sides of the writing because midnight may pass in between; either
  // one is accepted.
  const std::string before = today();
  ASSERT_TRUE(WriteCrashReport(record.ExceptionCode, &pointers));
  ASSERT_TRUE(WriteCrashReport(record.ExceptionCode, &pointers)) << "reports are appended";
  const std::string after = today();
  ForgetCrashLogText();
  ASSERT_TRUE(ReadCrashLog());
  const std::string log = GetCrashLogText();
  // Searching backwards from position 0 can match only at the start of the log, so this is a test
  // for a prefix.
  EXPECT_EQ(log.rfind("\r\n\r\n------", 0), 0u) << "two empty lines, then the rule";
  EXPECT_NE(log.find("Main Thread"), std::string::npos);
  EXPECT_NE(log.find("0000000000000010 > ?? ?? ?? ?? ?? ?? ?? ?? "), std::string::npos) << log;
  EXPECT_NE(log.find("call-stack\r\nno stack available\r\n"), std::string::npos);
  EXPECT_NE(log.find("INT_DIVIDE_BY_ZERO"), std::string::npos);
  EXPECT_TRUE(log.find(before) != std::string::npos || log.find(after) != std::string::npos)
      << "the local date, worked out without the time-zone functions:\n" << log;
  // The second search starts one character past the first hit, so it succeeds only if the second
  // report was added after the first.
  EXPECT_NE(log.find("build:466", log.find("build:466") + 1), std::string::npos);
  DeleteFile(path.c_str());
  ForgetCrashLogText();
}

TEST(CrashReportTest, ALongLogIsShownCutAfterItsLastWholeCharacter) {
  MSJExceptionHandler handler;
  const std::string path = MSJExceptionHandler::GetCrashLogPath();
  // The buffer's last byte is kept for the terminator, so a file of exactly kCrashLogTextSize
  // bytes already loses one character, while one byte less is shown whole.
  const struct {
    const char* what;
    size_t size;
    size_t shown;
  } cases[] = {
      {"longer than the buffer", kCrashLogTextSize + 5000, kCrashLogTextSize - 1},
      {"exactly the buffer", kCrashLogTextSize, kCrashLogTextSize - 1},
      {"one short of the buffer", kCrashLogTextSize - 1, kCrashLogTextSize - 1},
      {"short", 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text(c.size, 'x');
    // A changing letter at every hundredth byte (a at 0, b at 100, a again at 2600) makes a
    // shifted or repeated piece visible, which a run of equal characters would hide.
    for (size_t i = 0; i < text.size(); i += 100) text[i] = static_cast<char>('a' + (i / 100) % 26);
    // The sizes shrink from row to row, so CREATE_ALWAYS has to empty the file or the tail of the
    // longer text would remain.
    HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    CloseHandle(file);
    ForgetCrashLogText();
    ASSERT_TRUE(ReadCrashLog());
    const std::string shown = GetCrashLogText();
    EXPECT_EQ(shown.size(), c.shown);
    EXPECT_EQ(shown, text.substr(0, c.shown));
  }
  DeleteFile(path.c_str());
  ForgetCrashLogText();
}
