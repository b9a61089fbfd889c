// Settings files written here read the same in Python's configparser and in
// crudini, and a file edited by crudini reads back here.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The outside programs get the Linux path, the settings class the drive form of the same file.
std::string InteropDriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

using lumira::test::HaveProgram;
using lumira::test::RunProgram;

// Values chosen to cover the stored forms; none starts or ends with a blank
// or a quote, which both readers would treat differently by design.
const std::map<std::string, std::map<std::string, std::string>>& Expected() {
  // This table and the calls in WriteExpected describe the same content and must be changed
  // together. It holds the text as stored, so the double 0.5 appears as 0.500000 and the blob as
  // hex digits.
  static const std::map<std::string, std::map<std::string, std::string>> values = {
      {"General", {{"Name", "Lumira"}, {"Path", "C:\\home\\ann\\Pictures"}, {"Empty", ""}}},
      {"Numbers", {{"Int", "-5"}, {"UInt", "4294967295"}, {"Double", "0.500000"}, {"Hex", "1234abcdef"}}},
      {"Text", {{"Percent", "100% sure"}, {"Equals", "a=b=c"}, {"Semicolon", "x ; y"}, {"Utf8", "Gr\xc3\xbc\xc3\x9f"}}},
      {"Blocks", {{"Blob", "00017f80ff"}, {"Rect", "1,2,3,4"}}},
  };
  return values;
}

// The ASSERT macros leave only this function, not the test that called it. After a failure the
// test runs on and its comparisons fail as well.
void WriteExpected(const std::string& linuxPath) {
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(InteropDriveForm(linuxPath).c_str()));
  ASSERT_TRUE(file.WriteString("General", "Name", "Lumira"));
  ASSERT_TRUE(file.WriteString("General", "Path", "C:\\home\\ann\\Pictures"));
  ASSERT_TRUE(file.WriteString("General", "Empty", ""));
  ASSERT_TRUE(file.WriteInt("Numbers", "Int", -5));
  ASSERT_TRUE(file.WriteUInt("Numbers", "UInt", 4294967295u));
  ASSERT_TRUE(file.WriteDouble("Numbers", "Double", 0.5));
  ASSERT_TRUE(file.WriteInt64Hex("Numbers", "Hex", 0x1234abcdefll));
  ASSERT_TRUE(file.WriteString("Text", "Percent", "100% sure"));
  ASSERT_TRUE(file.WriteString("Text", "Equals", "a=b=c"));
  ASSERT_TRUE(file.WriteString("Text", "Semicolon", "x ; y"));
  // The escapes are UTF-8 for two letters of two bytes each, which shows that bytes above 0x7F are
  // stored unchanged.
  ASSERT_TRUE(file.WriteString("Text", "Utf8", "Gr\xc3\xbc\xc3\x9f"));
  const BYTE blob[] = {0x00, 0x01, 0x7f, 0x80, 0xff};
  ASSERT_TRUE(file.WriteBinary("Blocks", "Blob", blob, sizeof blob));
  ASSERT_TRUE(file.WriteRect("Blocks", "Rect", RECT{1, 2, 3, 4}));
  // The other programs read from the disk, so the values must be saved before they start.
  ASSERT_TRUE(file.Flush());
}

TEST(CRVIniInterop, PythonConfigParserReadsTheSameValues) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  TempDir dir;
  const std::string path = dir.file("interop.ini");
  WriteExpected(path);
  // configparser changes what it reads unless told otherwise. Without interpolation=None the
  // percent sign in "100% sure" would be taken as a substitution, and without the optionxform line
  // the keys would come back in lower case. The separators 0x1F and 0x1E occur in no value, while
  // an equals sign does.
  const std::string script = dir.write("dump.py",
                                       "import configparser, sys\n"
                                       "p = configparser.ConfigParser(strict=False, interpolation=None)\n"
                                       "p.optionxform = str\n"
                                       "p.read(sys.argv[1], encoding='utf-8')\n"
                                       "for s in p.sections():\n"
                                       "    for k, v in p.items(s):\n"
                                       "        sys.stdout.write(s + '\\x1f' + k + '\\x1f' + v + '\\x1e')\n");
  const std::string out = RunProgram({"python3", script, path});
  std::map<std::string, std::map<std::string, std::string>> seen;
  size_t pos = 0;
  // Takes one record at a time. For General, Name and Lumira the separators are found at a = 7 and
  // b = 12: the section is the first 7 characters, the key has 12 - 7 - 1 = 4, and the value
  // starts at 13.
  while (pos < out.size()) {
    const size_t end = out.find('\x1e', pos);
    const std::string record = out.substr(pos, end - pos);
    const size_t a = record.find('\x1f'), b = record.find('\x1f', a + 1);
    seen[record.substr(0, a)][record.substr(a + 1, b - a - 1)] = record.substr(b + 1);
    pos = end + 1;
  }
  // The maps are compared whole, so an extra section or key fails as surely as a wrong value, and
  // a script that printed nothing leaves an empty map that cannot match.
  EXPECT_EQ(seen, Expected());
  CRVIniFile::FlushAll(true);
}

TEST(CRVIniInterop, CrudiniReadsAndEditsTheFile) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("crudini"), "crudini");
  TempDir dir;
  const std::string path = dir.file("crudini.ini");
  WriteExpected(path);
  for (const auto& [section, keys] : Expected())
    for (const auto& [key, value] : keys)
      // crudini takes " ;" inside a value as the start of a comment; the
      // program's files count comment marks only at the start of a line.
      if (value.find(" ;") == std::string::npos) {
        // The newline is crudini's own. For the key with an empty value the output is that newline
        // alone.
        EXPECT_EQ(RunProgram({"crudini", "--get", path, section, key}), value + "\n")
          << section << "/" << key;
      }
  // Flushed before the edits and opened anew after them, so the checks below concern the text that
  // crudini left.
  CRVIniFile::FlushAll(true);
  // One edit of each kind: changing a key, adding a section with a key, and deleting a key.
  const std::vector<std::vector<std::string>> edits = {
      {"crudini", "--set", path, "General", "Name", "Edited"},
      {"crudini", "--set", path, "Added", "Key", "42"},
      {"crudini", "--del", path, "Text", "Percent"},
  };
  for (const auto& edit : edits) {
    // Starts at -1, so a run that never sets the status counts as a failure.
    int status = -1;
    RunProgram(edit, &status);
    ASSERT_EQ(status, 0) << edit[1] << " " << edit[3];
  }
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(InteropDriveForm(path).c_str()));
  EXPECT_EQ(file.GetString("General", "Name").str(), "Edited");
  EXPECT_EQ(file.GetInt("Added", "Key", 0), 42);
  EXPECT_FALSE(file.HasKey("Text", "Percent"));
  // This value and the rectangle were not edited; they show that the rest of the file survived
  // being rewritten by crudini.
  EXPECT_EQ(file.GetUInt("Numbers", "UInt", 0), 4294967295u);
  RECT r{};
  EXPECT_TRUE(file.GetRect("Blocks", "Rect", r));
  EXPECT_EQ(r.bottom, 4);
  // A write here after crudini's edit keeps crudini's changes.
  EXPECT_TRUE(file.WriteInt("Added", "Other", 1));
  EXPECT_TRUE(file.Flush());
  // Name was last changed by crudini and Other by this class, so both edits must be in the final
  // file.
  EXPECT_EQ(RunProgram({"crudini", "--get", path, "General", "Name"}), "Edited\n");
  EXPECT_EQ(RunProgram({"crudini", "--get", path, "Added", "Other"}), "1\n");
  file.Close();
  CRVIniFile::FlushAll(true);
}

}  // namespace
