/*
 * Checks reading and writing of ini files through the Win32 profile calls,
 * platform::ProfileSnapshot and platform::SettingsBatch. The fixture writes the same hand-made
 * file into a temporary folder before each test, and its helpers read that file back and keep the
 * returned length, so text and count can both be compared. Plain reads, lists, numbers and a
 * snapshot come first, then writes that must leave the rest of the file alone, then writers in
 * other threads and processes. Expected lists and lengths follow from the exact text of the file,
 * so an edit there moves numbers in several tests.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/PathConversion.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SettingsBatch.h"
#include "tests/support/FileReplacements.h"
#include "tests/support/TempDir.h"

namespace {

// The test framework builds a new fixture object for each test, so changes one test makes to its
// file do not reach the next.
class ProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The profile calls are given a drive path, so the path is converted once here. The lines
    // cover the odd cases: blanks and quotes around a value, an unmatched quote, hex and negative
    // numbers, a key with nothing after the equals sign, and text where a number may be asked for.
    file_ = platform::ToDrivePath(dir_.write("settings.ini",
                                            "; made by hand\n"
                                            "[General]\n"
                                            "Name = \"  quoted value  \"\n"
                                            "Single='x'\n"
                                            "Half=\"open\n"
                                            "Count=42\n"
                                            "Hex=0x1F\n"
                                            "Negative=-3\n"
                                            "Empty=\n"
                                            "Text=abc\n"
                                            "\n"
                                            "[other]\n"
                                            "a=1\n"));
  }
  // Builds the result from exactly as many characters as the call reports. A count that is too
  // small therefore cuts the string, and one that is too large pulls in the NUL or the '#' fill,
  // so a wrong count fails the text comparison too.
  std::string Get(const char* section, const char* key, const char* def = "dflt", DWORD size = 64) {
    std::vector<char> buffer(size + 1, '#');
    const DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), size, file_.c_str());
    last_ = n;
    return std::string(buffer.data(), n);
  }
  // A null section asks for the section names, otherwise a null key asks for the key names of that
  // section. Each name ends in a NUL and one more NUL closes the list; the count leaves that last
  // one out, so an empty list gives n = 0 and a string of a single NUL.
  std::string List(const char* section, DWORD size = 256) {
    std::vector<char> buffer(size, '#');
    const DWORD n = section ? GetPrivateProfileString(section, nullptr, "", buffer.data(), size, file_.c_str())
                            : GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), size, file_.c_str());
    last_ = n;
    return std::string(buffer.data(), n + 1);  // with the terminating NUL of the last name
  }

  lumira::test::TempDir dir_;
  std::string file_;
  // Raw return value of the latest Get or List. The next call overwrites it, so a test has to look
  // at it before reading anything else.
  DWORD last_ = 0;
};

TEST_F(ProfileTest, ReadingFollowsTheDocumentedRules) {
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    const char* def;
    DWORD size;
    std::string expected;
    // Characters copied without the closing NUL. "  quoted value  " gives 2 + 12 + 2 = 16; "abc"
    // in a buffer of 3 has room for two characters and the NUL, so 2.
    DWORD result;
  } cases[] = {
      {"one pair of quotes removed, blanks inside kept", "General", "Name", "", 64, "  quoted value  ", 16},
      {"single quotes too", "General", "Single", "", 64, "x", 1},
      {"an unmatched quote stays", "General", "Half", "", 64, "\"open", 5},
      {"names ignore case", "GENERAL", "text", "", 64, "abc", 3},
      {"a present empty value is not the default", "General", "Empty", "d", 64, "", 0},
      {"missing key gives the default", "General", "Missing", "fallback", 64, "fallback", 8},
      {"trailing blanks of the default are cut", "General", "Missing", "fb   ", 64, "fb", 2},
      {"null default is empty", "General", "Missing", nullptr, 64, "", 0},
      {"missing section gives the default", "Nowhere", "Text", "d", 64, "d", 1},
      {"a value cut to the buffer returns size - 1", "General", "Text", "", 3, "ab", 2},
  };
  for (const auto& c : cases) {
    // This check has to come first: the Get inside it sets last_, which the next line compares.
    EXPECT_EQ(Get(c.section, c.key, c.def, c.size), c.expected) << c.what;
    EXPECT_EQ(last_, c.result) << c.what;
  }
}

TEST_F(ProfileTest, ListsOfSectionsAndKeys) {
  // "General" and its NUL take 8 characters, "other" and its NUL 6. That makes the returned 14,
  // and the closing NUL makes the 15 compared here.
  EXPECT_EQ(List(nullptr), std::string("General\0other\0\0", 15));
  EXPECT_EQ(last_, 14u);
  EXPECT_EQ(List("general"), std::string("Name\0Single\0Half\0Count\0Hex\0Negative\0Empty\0Text\0\0", 48));
  EXPECT_EQ(List("nowhere", 4), std::string("\0", 1));
  EXPECT_EQ(last_, 0u);
  // A list that does not fit ends in two NULs and returns size - 2.
  std::vector<char> small(10, '#');
  // With 10 bytes, 8 are left for names once the two closing NULs are set aside. "General" with
  // its own NUL fills them exactly, so nothing of "other" appears, not even its first letter.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", small.data(), 10, file_.c_str()), 8u);
  EXPECT_EQ(std::string(small.data(), 10), std::string("General\0o\0", 10).substr(0, 8) + std::string("\0\0", 2));
  std::vector<char> names(64);
  EXPECT_EQ(GetPrivateProfileSectionNames(names.data(), 64, file_.c_str()), 14u);
  std::vector<char> section(64);
  // Here whole lines come back instead of names: "a=1" and its NUL are the 4 counted, and the
  // fifth character compared below is the NUL that closes the list.
  EXPECT_EQ(GetPrivateProfileSection("other", section.data(), 64, file_.c_str()), 4u);
  EXPECT_EQ(std::string(section.data(), 5), std::string("a=1\0", 5));
}

// Text that is no number reads as 0, while an empty value and a missing key both give the default.
// A negative value comes back as its unsigned bit pattern, hence the cast of -3; 0x1F is read as
// hex, 31.
TEST_F(ProfileTest, Integers) {
  struct Case {
    const char* key;
    INT def;
    UINT expected;
  } cases[] = {
      {"Count", 7, 42},    {"Hex", 7, 31}, {"Negative", 7, static_cast<UINT>(-3)},
      {"Text", 7, 0},      {"Empty", 7, 7}, {"Missing", 7, 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetPrivateProfileInt("General", c.key, c.def, file_.c_str()), c.expected) << c.key;
}

// A reader that asks many keys of one file reads it once, and gets the
// answers of the file as it was then.
TEST_F(ProfileTest, ASnapshotAnswersFromTheFileAsItWasRead) {
  // The snapshot must be taken before the two writes below; the old answers it gives afterwards
  // show that it does not go back to the file.
  const platform::ProfileSnapshot snapshot = platform::ProfileSnapshot::Read(file_.c_str());
  ASSERT_TRUE(WritePrivateProfileString("General", "Text", "changed", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("General", "Count", "7", file_.c_str()));
  char text[16] = {};
  EXPECT_EQ(snapshot.GetString("general", "TEXT", "", text, sizeof text), 3u);
  EXPECT_STREQ(text, "abc");
  // The value has 16 characters and the buffer 16 bytes, so 15 fit beside the NUL and the last
  // trailing blank is lost.
  EXPECT_EQ(snapshot.GetString("General", "Name", "", text, sizeof text), 15u) << "cut to the buffer";
  EXPECT_STREQ(text, "  quoted value ");
  EXPECT_EQ(snapshot.GetInt("General", "Count", 0), 42u);
  EXPECT_EQ(snapshot.GetInt("General", "Missing", 5), 5u);
  EXPECT_EQ(Get("General", "Text"), "changed") << "the file itself moved on";
  const std::string missing = platform::ToDrivePath(dir_.file("missing.ini"));
  // A file that does not exist reads as an empty snapshot, so the caller's default comes back.
  EXPECT_EQ(platform::ProfileSnapshot::Read(missing.c_str()).GetInt("General", "Count", 9), 9u);
}

TEST_F(ProfileTest, WritingKeepsTheRestOfTheFile) {
  // The key is found whatever its case and changed in place: the file keeps its own spelling,
  // "Text=new" under "[General]", not the one used in the call.
  ASSERT_TRUE(WritePrivateProfileString("general", "TEXT", "new", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("General", "Added", "1", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("New Section", "k", "v", file_.c_str()));
  // A null value deletes the key; in the next call a null key deletes the whole section with its
  // lines.
  ASSERT_TRUE(WritePrivateProfileString("General", "Count", nullptr, file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("other", nullptr, nullptr, file_.c_str()));
  std::string linux;
  ASSERT_TRUE(platform::ToLinuxPath(file_, linux));
  EXPECT_EQ(lumira::test::TempDir::read(linux),
            "; made by hand\n"
            "[General]\n"
            "Name = \"  quoted value  \"\n"
            "Single='x'\n"
            "Half=\"open\n"
            "Hex=0x1F\n"
            "Negative=-3\n"
            "Empty=\n"
            "Text=new\n"
            "Added=1\n"
            "\n"
            "[New Section]\n"
            "k=v\n");
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", file_.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", platform::ToDrivePath(dir_.file("no/such/x.ini")).c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(ProfileTest, SectionsAndStructsRoundTrip) {
  // The literal's own ending NUL is the second one that closes the list of lines. The old lines of
  // the section are replaced, not merged.
  ASSERT_TRUE(WritePrivateProfileSection("General", "x=1\0y=2\0", file_.c_str()));
  std::vector<char> section(64);
  EXPECT_EQ(GetPrivateProfileSection("General", section.data(), 64, file_.c_str()), 8u);
  EXPECT_EQ(std::string(section.data(), 9), std::string("x=1\0y=2\0\0", 9));
  EXPECT_EQ(Get("other", "a"), "1") << "other sections stay";

  const BYTE data[4] = {1, 2, 0xFE, 0x80};
  ASSERT_TRUE(WritePrivateProfileStruct("Bin", "blob", data, 4, file_.c_str()));
  // Two hex digits for each byte, then a checksum byte, the low byte of the sum: 1 + 2 + 0xFE +
  // 0x80 = 0x181, so 81.
  EXPECT_EQ(Get("Bin", "blob"), "0102FE8081");
  BYTE back[4] = {};
  EXPECT_TRUE(GetPrivateProfileStruct("Bin", "blob", back, 4, file_.c_str()));
  EXPECT_EQ(std::memcmp(back, data, 4), 0);
  EXPECT_FALSE(GetPrivateProfileStruct("Bin", "blob", back, 3, file_.c_str())) << "size must match";
  WritePrivateProfileString("Bin", "blob", "0102FE8082", file_.c_str());
  EXPECT_FALSE(GetPrivateProfileStruct("Bin", "blob", back, 4, file_.c_str())) << "checksum must match";
}

// Writers in several threads and processes each add their own keys; a lost
// update would drop some of them.
// In a batch a thread's profile writes stay with it until the batch ends,
// then reach the file in one replacement, over what another writer
// changed in between; the lines the batch did not touch stay as they were.
TEST_F(ProfileTest, ABatchWritesItsKeysAtItsEndKeepingWhatOthersWrote) {
  lumira::test::FileReplacements replacements(dir_.file("settings.ini"));
  ASSERT_TRUE(replacements.Watching());
  // Reads from a thread of its own, which the batch of the test's thread does not cover, and so
  // shows what the file holds. The join ends the thread before value is returned.
  const auto elsewhere = [this](const char* section, const char* key) {
    std::string value;
    std::thread([&] { value = Get(section, key); }).join();
    return value;
  };
  {
    platform::SettingsBatch batch;
    ASSERT_TRUE(WritePrivateProfileString("General", "Count", "43", file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Session", "Starts", "1", file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("General", "Text", nullptr, file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Session", "Starts", "2", file_.c_str()));
    EXPECT_EQ(Get("General", "Count"), "43");
    EXPECT_EQ(Get("Session", "Starts"), "2");
    EXPECT_EQ(Get("General", "Text"), "dflt");
    EXPECT_EQ(replacements.Count(), 0) << "nothing written before the batch ends";
    EXPECT_EQ(elsewhere("General", "Count"), "42");
    std::thread([this] { WritePrivateProfileString("other", "b", "2", file_.c_str()); }).join();
    EXPECT_EQ(replacements.Count(), 1);
    EXPECT_TRUE(batch.Commit());
  }
  // The other thread's write was counted above, so a 1 here stands for the batch's replacement
  // alone. The batch object has also been destroyed by now, which shows that its end after Commit
  // writes nothing more.
  EXPECT_EQ(replacements.Count(), 1);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {{"General", "Count", "43"}, {"Session", "Starts", "2"}, {"General", "Text", "dflt"},
               {"other", "b", "2"},        {"other", "a", "1"},        {"General", "Hex", "0x1F"}};
  for (const Case& c : cases) EXPECT_EQ(elsewhere(c.section, c.key), c.value) << c.section << " " << c.key;
  EXPECT_NE(lumira::test::TempDir::read(dir_.file("settings.ini")).find("; made by hand\n"), std::string::npos);
}

TEST_F(ProfileTest, ConcurrentWritersDoNotLoseKeys) {
  constexpr int kProcesses = 3, kThreads = 3, kKeys = 20;
  const auto writeKeys = [&](const std::string& tag) {
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = tag + "_" + std::to_string(k);
      WritePrivateProfileString("Race", key.c_str(), "1", file_.c_str());
    }
  };
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // The children are forked before the threads start, since a fork copies the calling thread
    // alone and a lock held by another thread would stay locked in the child.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      writeKeys("p" + std::to_string(p));
      // Leaves without running destructors or exit handlers, so the child neither tears down the
      // fixture it shares with the parent nor goes on with the tests.
      _exit(0);
    }
    children.push_back(pid);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(writeKeys, "t" + std::to_string(t));
  for (auto& t : threads) t.join();
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
  }
  std::vector<char> keys(8192);
  GetPrivateProfileString("Race", nullptr, "", keys.data(), 8192, file_.c_str());
  int count = 0;
  // Steps from name to name until the empty one that closes the list. A write that failed in a
  // writer is not reported there; it shows here as a count below (3 + 3) * 20 = 120.
  for (const char* p = keys.data(); *p; p += std::strlen(p) + 1) ++count;
  EXPECT_EQ(count, (kProcesses + kThreads) * kKeys);
  EXPECT_EQ(Get("General", "Text"), "abc");
}

}  // namespace
