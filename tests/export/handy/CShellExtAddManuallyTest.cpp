// Phones registered by hand: the keys written for them, the numbers they
// get, and their folders as the device list reads them back.
#include "export/handy/CShellExtAddManually.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plugins/IRvP_WmDevice/IRvPDevice.h"
#include "export/devices/CPortableDevices.h"
#include "export/devices/HandAddedDevices.h"
#include "platform/files/PathConversion.h"
#include "tests/export/devices/FolderDriveFacts.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

std::string ManualDrive(const std::string& path) { return platform::ToDrivePath(path); }

// The value is read by a separate program, so the checks see what really stands in the file and
// not what the class remembers. The line end that crudini prints is cut off.
std::string Get(const std::string& ini, const std::string& key) {
  std::string value = RunProgram({"crudini", "--get", ini, "KNOWN_MOBILES", key});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

TEST(CShellExtAddManually, TwoPhonesReadBackWithTheirNamesAndFolders) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  TempDir dir;
  std::filesystem::create_directories(dir.file("phone1/DCIM/Camera"));
  std::filesystem::create_directories(dir.file("phone2/Music"));
  const std::string ini = dir.file("IRvPShellExt.ini");
  // The file starts without a KNOWN_MOBILES section, so the first registration has to add it.
  dir.write("IRvPShellExt.ini", "[MODE]\nAPPLICATION_MODE=Image\n");
  CShellExtAddManually adding(ManualDrive(ini));
  ASSERT_EQ(adding.GetMode(), CShellExtAddManually::kModeImage);

  const std::string first = ManualDrive(dir.file("phone1/DCIM/Camera"));
  const std::string second = ManualDrive(dir.file("phone2/Music"));
  // Register returns the number it gave the phone. The second call must see what the first one
  // wrote, or it would give 1 again.
  ASSERT_EQ(adding.Register(CShellExtAddManually::ShellPathOf(first), ""), 1);
  ASSERT_EQ(adding.Register(CShellExtAddManually::ShellPathOf(second), ""), 2);

  // "[MYCOMPUTER]\C:" and the first folder below it; the rest in the mode's key.
  EXPECT_EQ(Get(ini, "KNOWNMOBILE_1_DISPLAY_NAME"), "C:");
  EXPECT_EQ(Get(ini, "KNOWNMOBILE_1_DEVICE_PATH"), "[MYCOMPUTER]\\C:");
  // The first folder after the drive: in "C:\tmp\x\phone1" the next backslash after position 3 is
  // at 6, so three characters from position 3 give "tmp".
  const std::string top = first.substr(3, first.find('\\', 3) - 3);
  EXPECT_EQ(Get(ini, "KNOWNMOBILE_1_INTERNAL_MEMORY_PATH_1"), top);
  // Both phones lie in the same temporary folder, so they share the first folder and differ only
  // in the rest.
  EXPECT_EQ(Get(ini, "KNOWNMOBILE_2_INTERNAL_MEMORY_PATH_1"), top);
  // Drive, first folder and rest are stored in separate keys and must join up to exactly the path
  // that was registered.
  EXPECT_EQ("C:\\" + top + "\\" + Get(ini, "KNOWNMOBILE_1_INTERNAL_IMAGE_PATH_1"), first);

  const std::vector<THandAddedDevice> phones = hand_added::Read(ManualDrive(ini));
  ASSERT_EQ(phones.size(), 2u);
  EXPECT_EQ(phones[0].folder, first);
  EXPECT_EQ(phones[1].folder, second);

  // The device list offers both, as devices rooted at their folders.
  lumira::test::FolderDriveFacts drives;
  CPortableDevices devices(drives, std::string());
  devices.SetHandAddedFile(ManualDrive(ini));
  // The list may hold entries of other kinds as well, so the positions of the hand-added ones are
  // collected; OpenDevice takes a position in the whole list.
  std::vector<int> handAdded;
  for (size_t i = 0; i < devices.GetEntries().size(); ++i)
    if (devices.GetEntries()[i].kind == TPortableDeviceEntry::kHandAdded) handAdded.push_back(static_cast<int>(i));
  ASSERT_EQ(handAdded.size(), 2u);
  IRvPDevice* device = nullptr;
  // A result of 1 means that the device was opened. The caller then holds it and gives it back
  // with Release at the end.
  ASSERT_EQ(devices.OpenDevice(&device, handAdded[0]), 1);
  const char* folder = nullptr;
  device->GetCurrentFolder(&folder);
  EXPECT_EQ(std::string(folder), first + "\\");
  // Going up from the phone's own folder is not an error; it simply leaves the device where it is,
  // as the next check shows.
  EXPECT_NE(device->ChangeFolder(".."), RVP_FAILED);
  device->GetCurrentFolder(&folder);
  EXPECT_EQ(std::string(folder), first + "\\");  // never above the phone's folder
  device->Release();
}

TEST(CShellExtAddManually, NumbersFillGapsAndModesNameTheRestKeys) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  // A number is free when its display name is missing or empty. In the last row 1 and 3 are named
  // and 2 is blank, so 2 is taken; in the second row 1 and 2 are in use, so it is 3. The mode
  // supplies the middle of the key, and an empty mode leaves two underscores side by side.
  const struct {
    const char* mode;
    const char* existing;  // KNOWN_MOBILES lines already there
    int number;
    const char* restKey;
  } rows[] = {
      {"", "", 1, "KNOWNMOBILE_1__1"},
      {"audio", "KNOWNMOBILE_1_DISPLAY_NAME=A\nKNOWNMOBILE_2_DISPLAY_NAME=B\n", 3, "KNOWNMOBILE_3_INTERNAL_AUDIO_PATH_1"},
      {"image", "KNOWNMOBILE_1_DISPLAY_NAME=A\nKNOWNMOBILE_2_DISPLAY_NAME=\nKNOWNMOBILE_3_DISPLAY_NAME=C\n", 2,
       "KNOWNMOBILE_2_INTERNAL_IMAGE_PATH_1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    TempDir dir;
    std::filesystem::create_directories(dir.file("card/DCIM/100"));
    const std::string ini = dir.write("IRvPShellExt.ini", std::string("[MODE]\nAPPLICATION_MODE=") + row.mode +
                                                             "\n[KNOWN_MOBILES]\n" + row.existing);
    CShellExtAddManually adding(ManualDrive(ini));
    EXPECT_EQ(adding.Register(CShellExtAddManually::ShellPathOf(ManualDrive(dir.file("card/DCIM/100"))), ""), row.number);
    // The card lies several folders deep, so something always remains below the first folder for
    // this key to hold.
    EXPECT_FALSE(Get(ini, row.restKey).empty());
  }
}

TEST(CShellExtAddManually, FoldersThatCannotDescribeAPhoneAreRefused) {
  // A path needs a drive and at least one folder below it, with no ".." on the way. A bare drive
  // has no first folder to store, and a relative path has no drive.
  for (const char* folder : {"", "C:", "C:\\", "C:\\a\\..\\b", "relative\\folder"})
    EXPECT_EQ(CShellExtAddManually::ShellPathOf(folder), "") << folder;
  TempDir dir;
  CShellExtAddManually adding(ManualDrive(dir.file("IRvPShellExt.ini")));
  // Refused folders come out of ShellPathOf as an empty text, so passing its result straight on
  // ends here with 0 and no phone.
  EXPECT_EQ(adding.Register("", ""), 0);
}

TEST(CShellExtAddManually, AutoConnectSuppressionIsLoweredOnlyAboveOne) {
  // Naming the type of the first pair lets the bare braces after it become pairs too; braces alone
  // would give the loop no type to deduce.
  for (const auto& [value, expected] : {std::pair{"3", "1"}, {"1", "1"}, {"0", "0"}}) {
    TempDir dir;
    const std::string ini = dir.write("IRvPShellExt.ini", std::string("[MODE]\nSUPRESS_AUTOCONNECT=") + value + "\n");
    // The object lives only for this statement, so the file is read after it is gone.
    CShellExtAddManually(ManualDrive(ini)).LimitAutoConnectSuppression();
    EXPECT_NE(TempDir::read(ini).find(std::string("SUPRESS_AUTOCONNECT=") + expected), std::string::npos) << value;
  }
}

}  // namespace
