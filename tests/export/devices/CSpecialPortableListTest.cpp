/*
 * Reads XML definitions of special portable devices and checks which drives they mark and which
 * name and start folder they supply. The drives are folders in a temporary directory, with labels
 * supplied by FolderDriveFacts, so letter, label and file rules can be tested without hardware.
 * The definitions file is passed in drive form, as the list expects such paths.
 */
#include "export/devices/CSpecialPortableList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/export/devices/FolderDriveFacts.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Four definitions count: the letter, the walkman name, the empty name and the files. The empty
// PortableByName is counted but marks no drive, not even G, whose label is empty too. The letters
// in the X: and Z: paths do not matter, as the drive being tested takes their place.
constexpr const char* kDefinitions = R"(<?xml version="1.0" encoding="UTF-8"?>
<PortableDeviceList>
  <PortableByDrive Drive="e:"/>
  <PortableByName DriveName="walkman">
    <InitialState Name="Walkman" Path="X:\MUSIC"/>
  </PortableByName>
  <PortableByName/>
  <PortableByFiles>
    <File Name="Z:\DCIM"/>
    <File Name="\sys\player.id"/>
    <InitialState Name="Camera player"/>
    <PortableByDrive Drive="H"/>
  </PortableByFiles>
  <portablebydrive Drive="G"/>
</PortableDeviceList>
)";

class CSpecialPortableListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (char letter : {'E', 'F', 'G', 'H', 'I'}) {
      const fs::path folder = m_root.path() / std::string(1, letter);
      fs::create_directories(folder);
      m_drives.Add(letter, {folder.string(), letter == 'F' ? "WALKMAN" : "", false});
    }
    fs::create_directories(m_root.path() / "F" / "MUSIC");
    fs::create_directories(m_root.path() / "I" / "DCIM");
    fs::create_directories(m_root.path() / "I" / "sys");
    m_root.write("I/sys/player.id", "1");
    fs::create_directories(m_root.path() / "H" / "DCIM");  // one of the two files only
    m_file = m_root.write("SpecialPortables", kDefinitions);
  }

  lumira::test::TempDir m_root;
  lumira::test::FolderDriveFacts m_drives;
  std::string m_file;
};

TEST_F(CSpecialPortableListTest, TheFixtureIsWellFormed) {
  if (!lumira::test::HaveProgram("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  // Starts at -1, so a run that sets no exit code cannot pass for success.
  int exitCode = -1;
  lumira::test::RunProgram({"xmllint", "--noout", m_file}, &exitCode, true);
  EXPECT_EQ(exitCode, 0);
}

TEST_F(CSpecialPortableListTest, DefinitionsMarkDrivesByLetterNameAndFiles) {
  CSpecialPortableList list(m_drives, platform::ToDrivePath(m_file));
  EXPECT_EQ(list.GetCount(), 4) << "the nested and the wrong-case definitions are not read";
  const struct {
    char letter;
    bool special;
    const char* name;
    std::string folder;
  } rows[] = {
      {'E', true, "", ""},                  // by letter, from "e:"
      {'F', true, "Walkman", platform::ToDrivePath((m_root.path() / "F" / "MUSIC").string())},  // by label, any case
      {'G', false, "", ""},                 // only a wrong-case element names it
      {'H', false, "", ""},                 // one of the two files is missing
      {'I', true, "Camera player", ""},     // both files exist
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.letter);
    // Drives are numbered from A as 0, so 'E' becomes 4.
    const int drive = row.letter - 'A';
    EXPECT_EQ(list.IsPortable(drive), row.special);
    std::string folder, name;
    list.GetInitialState(folder, name, drive);
    EXPECT_EQ(name, row.name);
    EXPECT_EQ(folder, row.folder);
  }
}

TEST_F(CSpecialPortableListTest, AListElementInAnotherCaseDefinesNothing) {
  const std::string file = m_root.write("lower", "<portabledevicelist><PortableByDrive Drive=\"E\"/></portabledevicelist>");
  CSpecialPortableList list(m_drives, platform::ToDrivePath(file));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.IsPortable(4));
}

// With no file listed there is none that could be missing, so the rule holds for E (4) and H (7)
// alike, although H fails the two-file rule above.
TEST_F(CSpecialPortableListTest, AFileWithoutFileChildrenMatchesEveryDrive) {
  const std::string file = m_root.write("any", "<PortableDeviceList><PortableByFiles/></PortableDeviceList>");
  CSpecialPortableList list(m_drives, platform::ToDrivePath(file));
  EXPECT_TRUE(list.IsPortable(4));
  EXPECT_TRUE(list.IsPortable(7));
}

}  // namespace
