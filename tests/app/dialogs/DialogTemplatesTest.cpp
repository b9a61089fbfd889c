// The dialog templates that scripts/resources/make-program-dialogs writes
// from their descriptions: what the platform reads back, and how a faulty
// description is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/user/DialogTemplate.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

std::map<unsigned, std::string> GeneratedTemplates(const std::string& folder) {
  std::map<unsigned, std::string> templates;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dlg") continue;
    templates[static_cast<unsigned>(std::stoul(entry.path().stem().string()))] =
        lumira::test::TempDir::read(entry.path().string());
  }
  return templates;
}

// What the platform reads back from a generated template is what was
// written: the generator and the dialog reader agree on the layout.
TEST(DialogTemplates, EachGeneratedTemplateReadsBackWhole) {
  lumira::test::TempDir dir;
  int code = -1;
  lumira::test::RunProgram({LUMIRA_MAKE_DIALOGS, dir.file("generated")}, &code);
  ASSERT_EQ(code, 0);
  const auto templates = GeneratedTemplates(dir.file("generated"));
  ASSERT_FALSE(templates.empty());
  for (const auto& [id, bytes] : templates) {
    const auto dialog = lumira::user::DialogDescription::Parse(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog) << "dialog " << id;
    const auto again = dialog->Build();
    EXPECT_EQ(std::string(again.begin(), again.end()), bytes) << "dialog " << id;
  }
}

// A description the generator cannot read stops the build with the file and
// line at fault, and writes nothing.
TEST(DialogTemplates, AFaultyDescriptionIsRefusedWithItsLine) {
  struct Case {
    const char* description;
    const char* line;
  };
  const Case cases[] = {
      {"dialog 7 modal 100 50 \"A\"\nButton 1 0 0 10 10 BS_NOSUCHSTYLE\n", "x.dialogs:2"},
      {"Button 1 0 0 10 10\n", "x.dialogs:1"},
      {"dialog 7 modal 100 50\ndialog 7 page 10 10\n", "x.dialogs"},
      {"dialog 7 window 100 50\n", "x.dialogs:1"},
      {"dialog 7 modal 100 50\nButton 1 0 0 10 10\nat 5 5\n", "x.dialogs:3"},
      {"dialog 7 modal 100 50\nStatic 1 0 0 10\n", "x.dialogs:2"},
  };
  for (const Case& c : cases) {
    lumira::test::TempDir dir;
    dir.write("descriptions/x.dialogs", c.description);
    int code = -1;
    const std::string said = lumira::test::RunProgram(
        {LUMIRA_MAKE_DIALOGS, dir.file("generated"), dir.file("descriptions")}, &code, true);
    EXPECT_NE(code, 0) << c.description;
    EXPECT_NE(said.find(c.line), std::string::npos) << c.description << said;
    EXPECT_FALSE(std::filesystem::exists(dir.file("generated/7.dlg"))) << c.description;
  }
}

}  // namespace
