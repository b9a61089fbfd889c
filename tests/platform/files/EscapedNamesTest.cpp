/*
 * Runs the Win32-style file calls over names that Linux accepts but a drive path cannot spell, and
 * checks the outcome on disk through TempDir. Listed supplies the name handed out for each odd
 * file, and that name then goes through path conversion, reading, renaming and deletion. Decoys
 * called victim.mp3 lie both inside the folder and one level above it, so an odd name wrongly
 * taken as a path shows up as a changed or missing decoy.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using platform::ToDrivePath;

// A folder that cannot be searched gives an empty set. The dot entries are kept, so callers have
// to expect or skip them.
std::set<std::string> Listed(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((folder + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    names.insert(data.cFileName);
  } while (FindNextFile(find, &data));
  FindClose(find);
  return names;
}

// One read of at most 64 bytes is enough for the short contents used here. A failed open returns a
// marker text, so the caller's comparison fails with a readable reason.
std::string ReadWhole(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<cannot open>";
  char buffer[64] = {};
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

// Names Linux allows but a drive path cannot hold are listed, opened,
// renamed and deleted as themselves and never as the file they seem to name.
TEST(EscapedNamesTest, OddNamesActOnThemselvesOnly) {
  // If its backslash counted as a separator, the first name would lead from Esc to the outer
  // decoy.
  const char* names[] = {"..\\victim.mp3", "a:b.mp3", "c\\:d\\e.mp3", "\\"};
  for (const char* name : names) {
    TempDir dir;
    dir.write("victim.mp3", "victim");
    dir.write("Esc/victim.mp3", "near victim");
    dir.write(std::string("Esc/") + name, "odd");
    const std::string folder = ToDrivePath(dir.file("Esc"));
    std::string shown;
    for (const std::string& listed : Listed(folder))
      if (listed != "." && listed != ".." && listed != "victim.mp3") shown = listed;
    ASSERT_FALSE(shown.empty()) << name;
    EXPECT_EQ(shown.find_first_of("\\/:"), std::string::npos) << name;
    EXPECT_EQ(ToDrivePath(dir.file(std::string("Esc/") + name)), folder + "\\" + shown) << name;

    const std::string path = folder + "\\" + shown;
    std::string linuxPath;
    ASSERT_TRUE(platform::ToLinuxPath(path, linuxPath)) << name;
    EXPECT_EQ(linuxPath, dir.file(std::string("Esc/") + name)) << name;
    EXPECT_EQ(ReadWhole(path), "odd") << name;
    EXPECT_EQ(GetFileAttributes(path.c_str()) & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT), 0u) << name;

    const std::string renamed = folder + "\\renamed.mp3";
    ASSERT_TRUE(MoveFile(path.c_str(), renamed.c_str())) << name;
    EXPECT_EQ(TempDir::read(dir.file("Esc/renamed.mp3")), "odd") << name;
    ASSERT_TRUE(MoveFile(renamed.c_str(), path.c_str())) << name;
    EXPECT_EQ(TempDir::read(dir.file(std::string("Esc/") + name)), "odd") << name << ": renamed back to itself";

    EXPECT_TRUE(DeleteFile(path.c_str())) << name;
    EXPECT_FALSE(fs::exists(dir.file(std::string("Esc/") + name))) << name;
    EXPECT_EQ(TempDir::read(dir.file("victim.mp3")), "victim") << name;
    EXPECT_EQ(TempDir::read(dir.file("Esc/victim.mp3")), "near victim") << name;
  }
}

TEST(EscapedNamesTest, NamesHoldingTheEscapeItselfAreNotHandedOut) {
  TempDir dir;
  dir.write("Esc/plain.jpg", "p");
  // This name already contains what the escape produces, so handing it out would make it ambiguous
  // which file is meant; the listing leaves it out.
  dir.write("Esc/x\xEF\x81\x9Cy.jpg", "ambiguous");
  EXPECT_EQ(Listed(ToDrivePath(dir.file("Esc"))), (std::set<std::string>{".", "..", "plain.jpg"}));
}

}  // namespace
