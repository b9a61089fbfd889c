/*
 * Exercises the Win32 registry calls over hives kept in files: values of each kind used here,
 * enumeration, deletion, error codes, concurrent writers and settings batches. The fixture deletes
 * the hive folders around each test, so a test builds the keys it needs itself. Small helpers read
 * and write one number by key path, and their twin in another thread shows what has reached the
 * file while a batch still holds changes back. The batch tests also watch the inode of the user's
 * hive file to see when it is replaced. A last test feeds malformed text to the codec for stored
 * values.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "platform/registry/SettingsBatch.h"
#include "platform/registry/RegistryCodec.h"

namespace {

// Each test starts from empty hives.
class RegistryTest : public testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // Deletes the registry folders below the two XDG variables, so a run needs these to point at
  // folders meant for tests. An unset variable skips its folder, and errors go into ec instead of
  // being thrown.
  static void Clear() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    std::error_code ec;
    if (config) std::filesystem::remove_all(std::string(config) + "/lumira/registry", ec);
    if (data) std::filesystem::remove_all(std::string(data) + "/lumira/common/registry", ec);
  }
};

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTrip) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // The path ends in a backslash here and is opened further down without it and in other letter
  // case; both must name the same key.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavik\\Common\\ThumbnailCache\\", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  const DWORD dword = 0xDEADBEEF;
  const BYTE binary[] = {0, 1, 0xFF, '=', '\n'};
  // Blanks at both ends, backslashes, quotes and a percent sign are characters a text file could
  // easily lose or change.
  const char sz[] = "  C:\\Cache\\ \"x\" %20 ";
  // The literal adds a NUL of its own, so 8 bytes are stored, one more than the list needs. The
  // size check below expects 8 back: the data is kept as given, not trimmed to the list's end.
  const char multi[] = "a\0b c\0\0";
  const char expand[] = "%TEMP%\\x";
  struct Case {
    const char* name;
    DWORD type;
    const BYTE* data;
    DWORD size;
  } cases[] = {
      {"CD-Cache", REG_SZ, reinterpret_cast<const BYTE*>(sz), sizeof sz},
      {"", REG_SZ, reinterpret_cast<const BYTE*>("default"), 8},
      {"Count", REG_DWORD, reinterpret_cast<const BYTE*>(&dword), 4},
      {"Blob", REG_BINARY, binary, sizeof binary},
      {"List", REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi},
      {"Path", REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand},
      {"odd = name; [x]", REG_SZ, reinterpret_cast<const BYTE*>("v"), 2},
      {"Empty", REG_BINARY, nullptr, 0},
  };
  for (const auto& c : cases) ASSERT_EQ(RegSetValueEx(key, c.name, 0, c.type, c.data, c.size), ERROR_SUCCESS) << c.name;
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\TAVIK\\common\\thumbnailcache", 0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  for (const auto& c : cases) {
    DWORD type = 0, size = 0;
    // A null buffer asks for type and size alone; the second call then fetches the bytes into a
    // buffer made from that answer.
    ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
    // One byte extra keeps data() from being null for the empty value, where a null pointer would
    // turn the second query into another question for the size.
    std::vector<BYTE> back(size + 1);
    ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, back.data(), &size), ERROR_SUCCESS) << c.name;
    // The empty value has a null data pointer, which memcmp must not be given even for a length of
    // 0.
    if (c.size) {
      EXPECT_EQ(std::memcmp(back.data(), c.data, c.size), 0) << c.name;
    }
  }
  DWORD small = 2;
  BYTE buffer[2];
  // A buffer that is too short gives an error and still sets the size to what is needed, here the
  // 21 bytes of the string with its NUL, so a caller can retry.
  EXPECT_EQ(RegQueryValueEx(key, "CD-Cache", nullptr, nullptr, buffer, &small), ERROR_MORE_DATA);
  EXPECT_EQ(small, sizeof sz);
  EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, nullptr, nullptr, &small), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeysEnumerateAndDelete) {
  HKEY root = nullptr, sub = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Lumira\\b", &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Lumira\\A", &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  // Opens the existing "A" on its way to "deep" instead of making a second key, so the enumeration
  // below shows the first spelling, "A".
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Lumira\\a\\deep", &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\lumira", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegSetValueEx(root, "second", 0, REG_SZ, reinterpret_cast<const BYTE*>("2"), 2);
  RegSetValueEx(root, "first", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);

  std::string keys;
  char name[64];
  for (DWORD i = 0;; ++i) {
    // Set again in each pass: the call takes the room in the buffer from it and leaves the length
    // of the name, without the NUL, in its place.
    DWORD length = sizeof name;
    const LONG status = RegEnumKeyEx(root, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(length, std::strlen(name));
    keys += std::string(name) + ";";
  }
  EXPECT_EQ(keys, "A;b;") << "direct subkeys, alphabetical ignoring case";

  std::string values;
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name, type = 0;
    const LONG status = RegEnumValue(root, i, name, &length, nullptr, &type, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    values += std::string(name) + ";";
  }
  EXPECT_EQ(values, "second;first;") << "values in the order they were set";
  // "second" needs 7 bytes with its NUL, so 3 are too few.
  DWORD tiny = 3;
  EXPECT_EQ(RegEnumValue(root, 0, name, &tiny, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // The order of these deletions is the test: the parent is refused while "deep" exists, goes once
  // that is deleted, and is then no longer found.
  EXPECT_EQ(RegDeleteKey(root, "a"), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
  EXPECT_EQ(RegDeleteKey(root, "a\\deep"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(root, "a"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(root, "a"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValue(root, "FIRST"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(root, "first"), ERROR_FILE_NOT_FOUND);
  DWORD subKeys = 0, valueCount = 0;
  ASSERT_EQ(RegQueryInfoKey(root, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &valueCount, nullptr, nullptr,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  // Of the keys "b" is left and of the values "second", so one of each.
  EXPECT_EQ(subKeys, 1u);
  EXPECT_EQ(valueCount, 1u);

  HKEY gone = nullptr;
  // The handle is opened before the key is deleted through its parent. It then answers that the
  // key is deleted, which differs from an invalid handle, and it still has to be closed.
  ASSERT_EQ(RegOpenKeyEx(root, "b", 0, KEY_READ, &gone), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKey(root, "b"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(gone, "x", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  RegCloseKey(gone);
  RegCloseKey(root);
}

TEST_F(RegistryTest, MissingKeysAndBadHandles) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // A failed open leaves no handle behind, so there is nothing to close.
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyEx(HKEY_DYN_DATA, "Config Manager\\Enum", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKey(HKEY_USERS, "x", &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueEx(reinterpret_cast<HKEY>(0x1234), "x", nullptr, nullptr, nullptr, nullptr),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x1234)), ERROR_INVALID_HANDLE);
  // The hives are apart: a key of the user is not one of the machine.
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Only", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Only", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, ".alb", &key), ERROR_FILE_NOT_FOUND);
  // A key made under HKEY_CLASSES_ROOT lands in the user's Software\Classes, where the open below
  // finds it.
  ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, ".alb", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Classes\\.alb", &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Writers in several threads and processes each set values of their own in
// one key; a lost update would drop some of them.
TEST_F(RegistryTest, ConcurrentWritersDoNotLoseValues) {
  constexpr int kProcesses = 3, kThreads = 3, kValues = 15;
  // Opens a handle of its own in each thread or process, so none is shared across a fork. If the
  // key cannot be made it returns quietly, and the missing values show in the final count.
  const auto setValues = [](const std::string& tag) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Race", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return;
    for (int v = 0; v < kValues; ++v) {
      const std::string name = tag + "_" + std::to_string(v);
      const DWORD data = static_cast<DWORD>(v);
      RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    }
    RegCloseKey(key);
  };
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setValues("p" + std::to_string(p));
      // Ends the child at once, without the parent's destructors and exit handlers; the fixture's
      // clean-up would delete the hives while others still write.
      _exit(0);
    }
    children.push_back(pid);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(setValues, "t" + std::to_string(t));
  for (auto& t : threads) t.join();
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Race", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD count = 0;
  // The index doubles as the count: the first call that does not succeed stops the loop with the
  // number of values read so far, expected to be (3 + 3) * 15 = 90.
  for (;; ++count) {
    char name[64];
    DWORD length = sizeof name;
    if (RegEnumValue(key, count, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  EXPECT_EQ(count, static_cast<DWORD>((kProcesses + kThreads) * kValues));
}

// Gives no number when the key is missing, the value is missing or the data is longer than four
// bytes, so a test can compare with std::nullopt to check for absence.
std::optional<DWORD> ReadNumber(const char* path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD value = 0, size = sizeof value, type = 0;
  const LONG status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::optional<DWORD>(value) : std::nullopt;
}

// The same, as another thread sees it: outside any batch of this one.
std::optional<DWORD> ReadNumberElsewhere(const char* path, const char* name) {
  std::optional<DWORD> value;
  std::thread([&] { value = ReadNumber(path, name); }).join();
  return value;
}

// Makes the key if it is not there and closes its handle before returning, so no handle stays open
// between the steps of a test. The first error is what the caller gets.
LONG WriteNumber(const char* path, const char* name, DWORD value) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status;
}

// XDG_CONFIG_HOME must be set, as the result of getenv goes straight into a string, which cannot
// be built from null.
std::string UserHiveFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/lumira/registry/current_user.ini"; }

// The file is replaced whole at each write: a new file, a new inode.
ino_t HiveInode() {
  // A missing file gives 0, so a caller that compares two results first has to make sure that the
  // file exists.
  struct stat info {};
  return ::stat(UserHiveFile().c_str(), &info) == 0 ? info.st_ino : 0;
}

// A batch's writes stay with its thread until it ends, then reach the file
// in one replacement, over what another writer changed in between.
TEST_F(RegistryTest, ABatchWritesItsChangesAtItsEndKeepingWhatOthersWrote) {
  // These three are written before the batch begins and so reach the file at once. They give the
  // batch one value to leave alone, one to change and one to delete.
  ASSERT_EQ(WriteNumber("Software\\Batch", "Kept", 1), ERROR_SUCCESS);
  ASSERT_EQ(WriteNumber("Software\\Batch", "Changed", 2), ERROR_SUCCESS);
  ASSERT_EQ(WriteNumber("Software\\Batch", "Gone", 3), ERROR_SUCCESS);
  platform::SettingsBatch batch;
  const ino_t before = HiveInode();
  ASSERT_NE(before, 0u);
  ASSERT_EQ(WriteNumber("Software\\Batch", "Changed", 20), ERROR_SUCCESS);
  ASSERT_EQ(WriteNumber("Software\\Batch\\Sub", "New", 40), ERROR_SUCCESS);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Batch", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValue(key, "Gone"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, "Gone"), ERROR_FILE_NOT_FOUND) << "the thread sees its own deletion";
  RegCloseKey(key);
  EXPECT_EQ(ReadNumber("Software\\Batch", "Changed"), 20u);
  EXPECT_EQ(ReadNumber("Software\\Batch\\Sub", "New"), 40u);
  EXPECT_EQ(ReadNumber("Software\\Batch", "Gone"), std::nullopt);
  // The same inode as before means the file has not been replaced, although this thread already
  // reads its own changes.
  EXPECT_EQ(HiveInode(), before) << "nothing written before the batch ends";
  EXPECT_EQ(ReadNumberElsewhere("Software\\Batch", "Changed"), 2u);
  EXPECT_EQ(ReadNumberElsewhere("Software\\Batch\\Sub", "New"), std::nullopt);
  // Another writer meanwhile: its value must outlive the batch's end.
  LONG other = ERROR_INVALID_FUNCTION;
  // Written to the same key the batch has changed. A batch that put back the whole hive as it
  // first saw it would drop this value, and the last row of the table below would fail.
  std::thread([&] { other = WriteNumber("Software\\Batch", "Other", 50); }).join();
  ASSERT_EQ(other, ERROR_SUCCESS);
  // Taken after the other writer's replacement; compared with the older number, the check after
  // Commit could pass without the batch having written.
  const ino_t meanwhile = HiveInode();
  EXPECT_TRUE(batch.Commit());
  EXPECT_NE(HiveInode(), meanwhile);
  struct Case {
    const char* path;
    const char* name;
    std::optional<DWORD> value;
  } cases[] = {{"Software\\Batch", "Kept", 1u},       {"Software\\Batch", "Changed", 20u},
               {"Software\\Batch", "Gone", std::nullopt}, {"Software\\Batch\\Sub", "New", 40u},
               {"Software\\Batch", "Other", 50u}};
  for (const Case& c : cases) EXPECT_EQ(ReadNumberElsewhere(c.path, c.name), c.value) << c.path << " " << c.name;
  // A second Commit has nothing left to write and still reports success.
  EXPECT_TRUE(batch.Commit()) << "a batch ends once";
}

// Batches nest: only the outermost writes; one that cannot write says so.
TEST_F(RegistryTest, AnInnerBatchWaitsForTheOuterAndAFailedWriteIsReported) {
  ASSERT_EQ(WriteNumber("Software\\Batch", "First", 1), ERROR_SUCCESS);
  {
    platform::SettingsBatch outer;
    {
      platform::SettingsBatch inner;
      ASSERT_EQ(WriteNumber("Software\\Batch", "Inner", 2), ERROR_SUCCESS);
      // Success here does not mean that the value is in the file: with an outer batch open, the
      // change is handed on and another thread does not see it yet.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(ReadNumberElsewhere("Software\\Batch", "Inner"), std::nullopt);
    EXPECT_EQ(ReadNumber("Software\\Batch", "Inner"), 2u);
  }
  // The outer batch was never committed by hand; leaving its scope did the writing.
  EXPECT_EQ(ReadNumberElsewhere("Software\\Batch", "Inner"), 2u) << "the outer batch's end wrote it";

  platform::SettingsBatch batch;
  ASSERT_EQ(WriteNumber("Software\\Batch", "Lost", 3), ERROR_SUCCESS);
  // The hive's file cannot be replaced any more.
  std::filesystem::remove(UserHiveFile());
  // A folder under the file's name makes the replacement fail, as a file cannot be renamed over a
  // folder. It has to come after the write above, which is held in the batch by then. The
  // fixture's clean-up removes the folder.
  std::filesystem::create_directory(UserHiveFile());
  EXPECT_FALSE(batch.Commit());
}

TEST(RegistryCodec, UnknownTextIsRefused) {
  DWORD type = 0;
  std::vector<BYTE> data;
  // Each text breaks one thing: no kind at all, no opening quote, too few digits, half a byte, a
  // type that is no number, a wrong separator, an unknown kind.
  for (const char* text : {"", "sz:noquote", "dword:123", "hex(3):0", "hex(x):00", "hex(3):00;01", "other:1"})
    EXPECT_FALSE(platform::RegistryCodec::DecodeData(text, type, data)) << text;
  // No bytes after the colon is valid, unlike the half byte above: this is how an empty binary
  // value can be told from damaged text.
  EXPECT_TRUE(platform::RegistryCodec::DecodeData("hex(3):", type, data));
  EXPECT_TRUE(data.empty());
}

}  // namespace
