// The start-up ini: which files count, what their command line becomes,
// what the memory copy holds while the file on disk stays as it was, and
// the text decoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/startup/StartupIni.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The id as hexadecimal digits without a prefix. Both letter cases are used by the tests, and the
// buffer has room for eight digits and the final zero.
std::string IdText(bool lowerCase) {
  char text[16];
  std::snprintf(text, sizeof text, lowerCase ? "%x" : "%X", kStartupIniId);
  return text;
}

std::string Drive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// The literals double each backslash, so "\\x041" is the text \x041. A hex escape takes up to
// three characters: 041 is 65, the letter A. In \x4g1z the digits end at g, giving 4, but g and 1
// are consumed too, so just z follows.
TEST(DecodeEscapes, Table) {
  struct Row {
    const char* what;
    const char* in;
    // A std::string rather than a pointer, so that a row can hold a zero character.
    std::string out;
  };
  const Row rows[] = {
      {"line feed and hex letter", "Line1\\nLine2\\x041", "Line1\nLine2A"},
      {"upper-case forms", "a\\Tb\\Nc\\X041", "a\tb\ncA"},
      {"backslash pair", "a\\\\b", "a\\b"},
      {"unknown escape kept whole", "a\\qb", "a\\qb"},
      {"hex stops at a non-digit but consumes three", "\\x4g1z", std::string("\x04") + "z"},
      {"hex at the end reads no further", "ab\\x4", "ab\x04"},
      {"bare hex escape at the end", "ab\\x", std::string("ab") + '\0'},
      {"trailing backslash kept", "ab\\", "ab\\"},
  };
  for (const Row& row : rows) {
    CString text(row.in);
    DecodeEscapes(text);
    // A zero from "\x" ends the C string, as it would on the screen.
    EXPECT_EQ(std::string(text.GetString()), std::string(row.out.c_str())) << row.what;
  }
}

class StartupIniTest : public testing::Test {
 protected:
  void SetUp() override {
    // The placeholder for the pictures folder resolves to this place, outside the temporary
    // folder, so it is made if it is missing.
    pictures = std::filesystem::path(getenv("HOME")) / "Pictures";
    std::filesystem::create_directories(pictures);
  }

  // The startup lines must end with a line feed, or a section given in the last argument would run
  // into them.
  std::string WriteIni(const std::string& name, const std::string& startupLines, const std::string& more = "") {
    return dir.write(name, "[Startup]\n" + startupLines + more);
  }

  TempDir dir;
  std::filesystem::path pictures;
};

// The setup file has the right id and a command line, yet its name comes back unchanged and no ini
// becomes active: the name alone decides, whatever the case of its letters.
TEST_F(StartupIniTest, DocumentsPassUnchanged) {
  const std::string setup = WriteIni("setup.Ini", "StartUpID=" + IdText(false) + "\nCmdLine=x\n");
  const struct {
    std::string name;
  } rows[] = {{"C:\\Pics\\photo.jpg"}, {Drive(setup)}};
  for (const auto& row : rows) {
    EXPECT_EQ(std::string(ProcessStartupIni(row.name.c_str()).GetString()), row.name);
    EXPECT_TRUE(GetStartupIniPath().IsEmpty()) << row.name;
  }
}

TEST_F(StartupIniTest, StartupIniRunsItsCommandLineAndKeepsTheFile) {
  const std::string file = WriteIni("start.ini",
                                    "StartUpID=" + IdText(true) +
                                        "\nCmdLine=<MYPICTURES>Holiday\\start.m3x\ntext=Line1\\nLine2\\x041\n"
                                        "textid=12\n",
                                    "[Slideshow]\nSpeed=7\n");
  // The placeholder is replaced by the folder and a backslash, since the command line has none
  // between ">" and "Holiday".
  const CString result = ProcessStartupIni(Drive(file).c_str());
  EXPECT_EQ(std::string(result.GetString()), Drive(pictures.string()) + "\\Holiday\\start.m3x");
  EXPECT_EQ(std::string(GetStartupIniPath().GetString()), Drive(file));

  // The memory copy differs from the file: textid is 12 on disk and 35312 here, and the escapes in
  // the text are already decoded.
  CRVIniFile memory;
  OpenStartupIni(memory);
  ASSERT_TRUE(memory.IsOpen());
  EXPECT_EQ(memory.GetInt("Startup", "textid", 0), 35312);
  EXPECT_EQ(std::string(memory.GetString("Startup", "text", "").GetString()), "Line1\nLine2A");

  // The remaining sections are laid over both the program's and the user's settings, while Startup
  // itself stays out of the program's.
  CConfigurationManager* manager = GetConfigurationManager();
  CRVIniFile program;
  CRVIniFile user;
  manager->GetProgramSettings(program);
  manager->GetUserSettings(user);
  EXPECT_EQ(program.GetInt("Slideshow", "Speed", 0), 7);
  EXPECT_EQ(user.GetInt("Slideshow", "Speed", 0), 7);
  EXPECT_FALSE(program.HasSection("Startup"));

  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  // A separate program reads the file from disk, which shows that the changed textid was not
  // written back. This comes last so that the checks above do not need the tool.
  EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", file, "Startup", "textid"}), "12\n");
}

// A refused ini gives an empty name, unlike a document, whose name is returned as it came.
TEST_F(StartupIniTest, OtherIdsAndPlaceholdersGiveNothing) {
  const struct {
    const char* what;
    std::string lines;
  } rows[] = {
      {"wrong number", "StartUpID=1234\nCmdLine=C:\\x.m3x\n"},
      {"no number", "CmdLine=C:\\x.m3x\n"},
      {"placeholder not in the table", "StartUpID=" + IdText(true) + "\nCmdLine=<MYFILES>x\n"},
  };
  for (const auto& row : rows) {
    // The row's position makes the file name, other0.ini to other2.ini, so no row meets a cached
    // copy of another one's file.
    const std::string file = WriteIni(std::string("other") + std::to_string(&row - rows) + ".ini", row.lines);
    EXPECT_TRUE(ProcessStartupIni(Drive(file).c_str()).IsEmpty()) << row.what;
  }
}

// Text without a complete placeholder is left alone, but one unknown name empties the whole text:
// "<MYFILES>x" loses its x as well.
TEST(ReplaceShellFolderPlaceholder, Table) {
  const std::string pictures = std::string(getenv("HOME")) + "/Pictures";
  std::filesystem::create_directories(pictures);
  const struct {
    const char* what;
    const char* in;
    std::string out;
  } rows[] = {
      {"empty", "", ""},
      {"no placeholder", "C:\\a.m3x", "C:\\a.m3x"},
      {"no closing bracket", "<MYPICTURES", "<MYPICTURES"},
      {"every occurrence", "<MYPICTURES>a;<MYPICTURES>b",
       Drive(pictures) + "\\a;" + Drive(pictures) + "\\b"},
      {"unknown name", "<MYFILES>x", ""},
  };
  for (const auto& row : rows) {
    CString text(row.in);
    ReplaceShellFolderPlaceholder(text);
    EXPECT_EQ(std::string(text.GetString()), row.out) << row.what;
  }
}

}  // namespace
