// The surface files of the older bitmap dialogs, written by crudini as a
// skin author's tool would write them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "skin/render/CIniFile.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;

// Writes one key through the external tool and reports success by its exit code, which starts at
// -1 so that a program that never ran does not count as a success.
bool Set(const std::string& file, const char* section, const char* key, const char* value) {
  int exitCode = -1;
  // crudini takes any spelling of "Default" for its own default section and
  // writes that one as [DEFAULT]; section names ignore case when read.
  const std::string name = std::string(section) == "Default" ? "DEFAULT" : section;
  RunProgram({"crudini", "--set", file, name, key, value}, &exitCode);
  return exitCode == 0;
}

// Copies the four numbers into a vector, so they can be compared in one assertion and are printed
// whole on a mismatch.
std::vector<int> Quad(const int out[4]) { return std::vector<int>(out, out + 4); }

// Gives each test its own pair of surface files, a main and an alternative one, with file_ already
// pointed at both. Tests may rewrite the files freely, since the directory belongs to the fixture
// object.
class CIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
    main_ = dir_.file("surface.ini");
    alternative_ = dir_.file("surface_alt.ini");
    // Each key used for the fall-back tests exists in one place with digits of its own, so the
    // numbers read back show which step of the search found them. Full is in both files on
    // purpose: the zeros of the alternative would reveal a wrong order.
    struct Entry {
      const std::string* file;
      const char* section;
      const char* key;
      const char* value;
    } const entries[] = {
        {&main_, "Main", "Full", "10,20,30,40"},
        {&main_, "Main", "Blanks", "10 20"},
        {&main_, "Main", "CommaBlank", "1, 2, 3, 4"},
        {&main_, "Main", "Gap", "5,,7"},
        {&main_, "Main", "Text", "abc"},
        {&main_, "Main", "PlayColor", "1,1,1"},
        {&main_, "Main", "BtnHeight", "2,2,2"},
        {&main_, "Main", "STATWidth", "6,6"},
        {&main_, "Default", "StdMargin", "3,3,3"},
        {&main_, "Default", "STATColor", "4,4"},
        {&alternative_, "Main", "OnlyThere", "9,8,7,6"},
        {&alternative_, "Main", "Full", "0,0,0,0"},
    };
    // A failed write is fatal and ends SetUp, and GoogleTest then skips the test body, so no test
    // runs on half-written files.
    for (const Entry& e : entries) ASSERT_TRUE(Set(*e.file, e.section, e.key, e.value)) << e.key;
    // The tool gets the host's paths, while CIniFile is given the same files in drive-path form.
    file_.SetFileName(platform::ToDrivePath(main_).c_str(), platform::ToDrivePath(alternative_).c_str());
  }

  lumira::test::TempDir dir_;
  std::string main_;
  std::string alternative_;
  CIniFile file_;
};

TEST_F(CIniFileTest, QuadsTable) {
  struct Case {
    const char* key;
    // Tells whether the key exists, not whether its value held numbers: Text is found and still
    // yields four zeros.
    bool found;
    std::vector<int> quad;
    const char* what;
  } const cases[] = {
      {"Full", true, {10, 20, 30, 40}, "four numbers, the main file first"},
      {"Blanks", true, {10, 20, 0, 0}, "blank separated"},
      {"CommaBlank", true, {1, 2, 3, 4}, "comma and blank"},
      {"Gap", true, {5, 0, 0, 0}, "an empty number stops the reading"},
      {"Text", true, {0, 0, 0, 0}, "text reads as no numbers, but is found"},
      {"OnlyThere", true, {9, 8, 7, 6}, "from the alternative file"},
      {"Nowhere", false, {0, 0, 1, 1}, "found nowhere"},
  };
  for (const Case& c : cases) {
    // Starts at -1, a value no row expects, so an element the call leaves untouched shows up. A
    // short value must be filled up with zeros, as "10 20" becomes 10, 20, 0, 0, and a missing key
    // must give 0, 0, 1, 1.
    int out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(file_.GetQuad("Main", c.key, out), c.found) << c.what;
    EXPECT_EQ(Quad(out), c.quad) << c.what;
  }
}

// Checks the order in which the two lookups widen their search. For a button Play with Margin and
// Std, neither PlayMargin nor BtnMargin is in [Main], so StdMargin from [Default] answers with
// 3,3,3 and a zero for the fourth number.
TEST_F(CIniFileTest, ButtonAndStaticFallBacksTable) {
  struct Case {
    bool isButton;
    const char* prefix;
    const char* name;
    // Decides how the search goes on in [Default]. For a static, the row with Std reads StdMargin
    // there, while the row without a default prefix reads STATColor; a button without one ends its
    // search as not found.
    const char* defaultPrefix;
    bool found;
    std::vector<int> quad;
    const char* what;
  } const cases[] = {
      {true, "Play", "Color", "Std", true, {1, 1, 1, 0}, "prefix + name in the section"},
      {true, "Play", "Height", "Std", true, {2, 2, 2, 0}, "then Btn + name"},
      {true, "Play", "Margin", "Std", true, {3, 3, 3, 0}, "then the default prefix in [Default]"},
      {true, "Play", "Margin", "", false, {0, 0, 1, 1}, "no default prefix, no [Default]"},
      {false, "Text", "Width", "Std", true, {6, 6, 0, 0}, "STAT + name in the section"},
      {false, "Text", "Margin", "Std", true, {3, 3, 3, 0}, "the default prefix in [Default]"},
      {false, "Text", "Color", "", true, {4, 4, 0, 0}, "STAT + name in [Default] without a default prefix"},
      {false, "Text", "Depth", "", false, {0, 0, 1, 1}, "found nowhere"},
  };
  for (const Case& c : cases) {
    int out[4] = {-1, -1, -1, -1};
    // Both lookups take the same arguments, so one table can serve them, and isButton merely picks
    // the call.
    const bool found = c.isButton ? file_.GetButtonQuad("Main", c.prefix, c.name, c.defaultPrefix, out)
                                  : file_.GetStaticQuad("Main", c.prefix, c.name, c.defaultPrefix, out);
    EXPECT_EQ(found, c.found) << c.what;
    EXPECT_EQ(Quad(out), c.quad) << c.what;
  }
}

TEST_F(CIniFileTest, LongKeysAreReadWhole) {
  // 60 characters plus the five of "Color" make a key of 65, well past the 40 the check below
  // speaks of.
  const std::string prefix(60, 'P');
  // The key is added after SetUp has named the files but before this test's first lookup.
  ASSERT_TRUE(Set(main_, "Main", (prefix + "Color").c_str(), "7,7,7,7"));
  int out[4];
  EXPECT_TRUE(file_.GetButtonQuad("Main", prefix.c_str(), "Color", "", out));
  EXPECT_EQ(Quad(out), (std::vector<int>{7, 7, 7, 7})) << "a key past 40 characters is neither cut nor overrun";
}

// Uses no fixture because the file is written directly, so this test runs without crudini.
TEST(CIniFileNoFileTest, AnEmptyAlternativeKeepsThePreviousOne) {
  lumira::test::TempDir dir;
  dir.write("alt.ini", "[S]\nK=1,2\n");
  CIniFile file;
  file.SetFileName(platform::ToDrivePath(dir.file("missing.ini")).c_str(),
                   platform::ToDrivePath(dir.file("alt.ini")).c_str());
  // Replaces the main file name alone. K can then come just from alt.ini of the first call, as
  // neither main file exists.
  file.SetFileName(platform::ToDrivePath(dir.file("other-missing.ini")).c_str(), "");
  int out[4];
  EXPECT_TRUE(file.GetQuad("S", "K", out)) << "a missing main file reads like a missing key";
  EXPECT_EQ(Quad(out), (std::vector<int>{1, 2, 0, 0}));
}

// The values are read once and kept while the file stays as it was: one
// that a skin author changes or makes meanwhile is read again.
TEST_F(CIniFileTest, AChangedOrNewFileIsReadAgain) {
  // Written an hour ago, as a skin's files are: its values are kept.
  for (const std::string* file : {&main_, &alternative_})
    std::filesystem::last_write_time(*file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  int out[4] = {};
  // This first read takes in the file's values; the reads after it show whether they are renewed.
  ASSERT_TRUE(file_.GetQuad("Main", "Full", out));
  EXPECT_EQ(Quad(out), (std::vector<int>{10, 20, 30, 40}));
  // The new text is as long as the old one, so the file size cannot give the change away. The
  // write time can: it jumps from an hour ago to now.
  ASSERT_TRUE(Set(main_, "Main", "Full", "11,21,31,41"));
  ASSERT_TRUE(file_.GetQuad("Main", "Full", out));
  EXPECT_EQ(Quad(out), (std::vector<int>{11, 21, 31, 41})) << "the main file changed, at the same length";
  // Later is absent from the main file, so the lookup has to go on to the alternative and notice
  // that this one changed too.
  ASSERT_TRUE(Set(alternative_, "Main", "Later", "4,3,2,1"));
  ASSERT_TRUE(file_.GetQuad("Main", "Later", out));
  EXPECT_EQ(Quad(out), (std::vector<int>{4, 3, 2, 1})) << "the changed alternative";

  // A separate object with no alternative, so that a miss in the main file is a miss altogether.
  CIniFile late;
  const std::string made = dir_.file("made_later.ini");
  late.SetFileName(platform::ToDrivePath(made).c_str(), nullptr);
  // Having looked for the file in vain must not be remembered as a final answer, since the file
  // appears before the next read.
  EXPECT_FALSE(late.GetQuad("Main", "Full", out)) << "no file yet";
  ASSERT_TRUE(Set(made, "Main", "Full", "7,7,7,7"));
  ASSERT_TRUE(late.GetQuad("Main", "Full", out)) << "the file made after the first read";
  EXPECT_EQ(Quad(out), (std::vector<int>{7, 7, 7, 7}));
  std::filesystem::remove(made);
  // Values read a moment ago must not outlive their file: the key that was just found is reported
  // missing once the file is deleted.
  EXPECT_FALSE(late.GetQuad("Main", "Full", out)) << "the file removed";
}

}  // namespace
