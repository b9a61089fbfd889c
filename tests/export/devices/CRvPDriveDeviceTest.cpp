/*
 * Checks the device that presents a plain drive, here a temporary folder registered as drive E.
 * Callers move a current folder with ChangeFolder, and listing, deleting and creating then work on
 * names inside that folder. Much of the file pins down which names are accepted, so that neither a
 * folder change nor an entry name leads out of its place. The rest covers the chunked copy with
 * its progress and cancelling, and the names, space and interfaces that the device reports.
 */
#include "export/devices/CRvPDriveDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/devices/CPortableFileInfo.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/files/PathConversion.h"
#include "tests/export/devices/FolderDriveFacts.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Answers "stop" once the copy has reached `stopAt` percent.
class StoppingProgress : public CUserInterfaceCallback {
 public:
  explicit StoppingProgress(int stopAt) : m_stopAt(stopAt) {}
  void SetPosition(int position) override { m_positions.push_back(position); }
  // Before the first report the copy may go on. With stopAt 50, position 1 continues and position
  // 50 stops; with 101 even position 100 continues, so the copy is never cancelled.
  BOOL Continue() override { return m_positions.empty() || m_positions.back() < m_stopAt; }
  std::vector<int> m_positions;

 private:
  int m_stopAt;
};

class CRvPDriveDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_card.path() / "DCIM" / "100PHOTO");
    m_card.write("DCIM/a.jpg", "photo");
    m_drives.Add('E', {m_card.path().string(), "", true});
  }
  std::vector<std::string> Names(CRvPDriveDevice& device) {
    std::vector<std::string> names;
    IRvPObjectEnum* entries = nullptr;
    // A failed enumeration gives an empty list, which the comparisons in the tests then show as a
    // mismatch.
    if (device.EnumObjects(&entries) != RVP_OK) return names;
    IRvPObject* entry = nullptr;
    while (entries->Next(&entry) == RVP_OK) {
      CPortableFileInfo info;
      entry->GetFileInfo(&info, 0);
      names.emplace_back(info.GetName());
      // Next hands over a reference with each entry, so it is released inside the loop, after the
      // name has been copied into the vector. The enumerator has its own reference, released after
      // the loop.
      entry->Release();
    }
    entries->Release();
    return names;
  }
  std::string Current(CRvPDriveDevice& device) {
    const char* folder = nullptr;
    device.GetCurrentFolder(&folder);
    // A null folder becomes an empty text, because a std::string must not be built from a null
    // pointer.
    return folder ? folder : "";
  }
  // Ends with a separator, so names can be appended directly and the result matches what the
  // device reports at its root.
  std::string Root() { return platform::ToDrivePath(m_card.path().string()) + "\\"; }

  lumira::test::TempDir m_card;
  lumira::test::FolderDriveFacts m_drives;
};

TEST_F(CRvPDriveDeviceTest, ARootListsNoParentAndAFolderListsItFirst) {
  // The letter is given in lower case while the drive was added as 'E', so this also checks that
  // case does not matter.
  auto* device = new CRvPDriveDevice('e', m_drives);
  EXPECT_EQ(Names(*device), (std::vector<std::string>{"DCIM"}));
  ASSERT_EQ(device->ChangeFolder("DCIM"), RVP_OK);
  std::vector<std::string> names = Names(*device);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "..");
  // A directory is read in no fixed order. Sorting from the second element makes the result
  // predictable without hiding where the parent entry came, which is checked first.
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names[1], "100PHOTO");
  EXPECT_EQ(names[2], "a.jpg");
  device->Release();
}

TEST_F(CRvPDriveDeviceTest, FolderChangesStayOnTheDrive) {
  const std::string root = Root();
  const std::string dcim = root + "DCIM";
  // A refused change must leave the current folder as it was, so the failing rows name the start
  // folder as the result. The path "100PHOTO\\..\\..\\.." would go from DCIM into 100PHOTO, back
  // to DCIM, to the root and then above it. Even "..\\x" is refused: going up works only as a name
  // of its own.
  const struct {
    const char* start;  // relative to the root; empty for the root
    const char* name;
    int32_t answer;
    std::string current;
  } rows[] = {
      {"DCIM", "[..]", RVP_OK, root},                    // brackets stripped
      {"", "..", RVP_OK, root},                          // never above the root
      {"", "DCIM", RVP_OK, dcim},                        //
      {"", "E:\\DCIM\\100PHOTO\\", RVP_OK, dcim + "\\100PHOTO"},  // same drive, trailing separator
      {"", "F:\\DCIM", RVP_MISSING_ARGUMENT, root},      // another drive
      {"", "E:\\Missing", RVP_NO_SUCH_ENTRY, root},      //
      {"DCIM", "\\DCIM\\100PHOTO", RVP_OK, dcim + "\\100PHOTO"},  // from the root
      {"DCIM", "..\\x", RVP_MISSING_ARGUMENT, dcim},     //
      {"DCIM", "100PHOTO\\..\\..\\..", RVP_MISSING_ARGUMENT, dcim},  // climbing inside a path
      {"", "", RVP_MISSING_ARGUMENT, root},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.start) + " + " + row.name);
    CRvPDriveDevice device('E', m_drives);
    device.MarkAlive();
    if (*row.start) ASSERT_EQ(device.ChangeFolder(row.start), RVP_OK);
    EXPECT_EQ(device.ChangeFolder(row.name), row.answer);
    std::string current = Current(device);
    // A trailing separator is ignored for folders below the root. The size check spares the root
    // itself, whose separator is part of its expected text.
    if (current.size() > root.size() && current.back() == '\\') current.pop_back();
    EXPECT_EQ(current, row.current);
  }
}

TEST_F(CRvPDriveDeviceTest, EntryNamesThatLeaveTheFolderAreRefused) {
  m_card.write("outside.txt", "keep");
  CRvPDriveDevice device('E', m_drives);
  device.MarkAlive();
  ASSERT_EQ(device.ChangeFolder("DCIM"), RVP_OK);
  // The last name would resolve to a.jpg in the current folder and is refused all the same, so the
  // rule looks at the form of the name and not at where it ends up. That a.jpg can still be
  // deleted below shows that no refused call removed it.
  for (const char* name : {"../x", "..\\outside.txt", "..", "/etc/passwd", "C:\\x", "100PHOTO\\..\\a.jpg"}) {
    SCOPED_TRACE(name);
    IRvPObject* object = nullptr;
    EXPECT_EQ(device.GetObject(&object, name), RVP_MISSING_ARGUMENT);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(device.DeleteObject(name), RVP_MISSING_ARGUMENT);
    // The same names are refused here with the general failure code, not the missing-argument code
    // of the two calls above.
    EXPECT_EQ(device.CreateFolder(name), RVP_FAILED);
  }
  EXPECT_TRUE(fs::exists(m_card.path() / "outside.txt"));
  EXPECT_EQ(device.DeleteObject("missing.jpg"), RVP_NO_SUCH_ENTRY);
  EXPECT_EQ(device.DeleteObject("a.jpg"), RVP_OK);
  EXPECT_FALSE(fs::exists(m_card.path() / "DCIM" / "a.jpg"));
}

TEST_F(CRvPDriveDeviceTest, AChunkedCopyEndsCompleteOrLeavesNoFile) {
  lumira::test::TempDir source;
  const std::string content(2000000, 'x');
  const std::string song = platform::ToDrivePath(source.write("song.mp3", content));
  const fs::path target = m_card.path() / "song.mp3";
  // The cancelled row must come first. The complete copy leaves song.mp3 on the card, and a
  // cancelled run after it would no longer start without a target file.
  const struct {
    int stopAt;
    int32_t answer;
  } rows[] = {{50, RVP_FAILED}, {101, RVP_OK}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stopAt);
    CRvPDriveDevice device('E', m_drives);
    device.MarkAlive();
    StoppingProgress progress(row.stopAt);
    device.SetProgressCallback(&progress);
    CPortableFileInfo file;
    file.SetPath(song.c_str());
    EXPECT_EQ(device.WriteFile(&file, 0), row.answer);
    EXPECT_EQ(progress.m_positions.front(), 1);
    if (row.answer == RVP_OK) {
      EXPECT_EQ(lumira::test::TempDir::read(target.string()), content);
      // The full copy reports exactly 1, 50 and 100. The report at 50 is the point where the other
      // row stops, with part of the data already copied.
      EXPECT_EQ(progress.m_positions, (std::vector<int>{1, 50, 100}));
    } else {
      EXPECT_FALSE(fs::exists(target)) << "a cancelled copy leaves nothing behind";
    }
  }
}

TEST_F(CRvPDriveDeviceTest, NamesSpaceAndItsLocalPath) {
  auto* device = new CRvPDriveDevice('E', m_drives);
  const char* display = nullptr;
  const char* canonical = nullptr;
  EXPECT_EQ(device->GetNames(&display, &canonical), RVP_OK);
  EXPECT_STREQ(display, "Storage media:  (E:)");
  // Compares the pointers, not the texts: a drive has no separate canonical name and returns one
  // string for both.
  EXPECT_EQ(display, canonical);
  uint64_t total = 0, used = 0;
  EXPECT_EQ(device->GetSpace(&total, &used), RVP_OK);
  EXPECT_GT(total, 0u);
  // The numbers come from the real disk under the temporary folder, so only their relation can be
  // checked.
  EXPECT_LE(used, total);

  IRvPLocalPath* local = nullptr;
  ASSERT_EQ(device->QueryInterface(&IID_IRvPLocalPath, reinterpret_cast<void**>(&local)), 0);
  char letter = 0;
  EXPECT_EQ(local->GetLocalPath(&letter), RVP_OK);
  EXPECT_EQ(letter, 'E');
  // QueryInterface gave out a reference of its own, so it is released apart from the device's
  // reference at the end of the test.
  local->Release();
  const RvPInterfaceId other = {{1, 2, 3, 4}};
  void* none = nullptr;
  EXPECT_EQ(device->QueryInterface(&other, &none), kRvPNoInterface);
  EXPECT_EQ(none, nullptr);

  CPortableFileInfo track;
  track.SetType(2);
  EXPECT_EQ(device->CanAcceptFile(&track), RVP_NOT_SUPPORTED) << "audio CD tracks are converted first";
  device->Release();
}

}  // namespace
