// The shortcut editor names a command by its own text, never by the name the
// shortcut file stores it under.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/shortcuts/CRoutableCmd.h"
#include "app/shortcuts/MainWindowShortcutTable.h"
#include "app/shortcuts/ShownCommandName.h"
#include "app/shortcuts/CommandTexts.h"
#include "app/shortcuts/CKeyToCommandMap.h"
#include "platform/base/ResourceStrings.h"
#include "tests/support/ProgramMenus.h"

namespace {

TEST(ShownCommandName, StoredNamesReadAsWords) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"CVazazORShortcutManager::OnToggleVideoMonitor", "Toggle video monitor"},
      {"VideomonitorESC", "Videomonitor ESC"},
      {"FX/MasterEQ", "FX master EQ"},
      {"Nav_Explorer", "Nav explorer"},
      {"MainVolUp", "Main vol up"},
      {"BPMSync", "BPM sync"},
      {"Online", "Online"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredNameInWords(c.stored), c.shown) << c.stored;
}

// Every command of the main window's table, as the editor lists it.
TEST(ShownCommandName, NoCommandOfTheMainWindowShowsItsStoredName) {
  std::vector<std::unique_ptr<CRoutableCmd>> commands;
  BuildMainWindowShortcutTable(commands);
  ASSERT_EQ(commands.size(), kMainWindowShortcutRows);
  // The editor's view: the program's own texts and menus.
  const std::string strings = ResourceStrings::Instance().GetPath();
  ResourceStrings::Instance().SetPath(LUMIRA_PROGRAM_STRINGS);
  const lumira::test::ProgramMenus menus(
      LUMIRA_MAKE_MENUS, std::vector<unsigned>(std::begin(kCommandMenuIds), std::end(kCommandMenuIds)));
  ASSERT_TRUE(menus.ok());
  for (const auto& command : commands) {
    const std::string shown = ShownCommandName(*command);
    EXPECT_FALSE(shown.empty()) << command->GetName();
    for (const char* internal : {"::", "CVazazOR", "_"})
      EXPECT_EQ(shown.find(internal), std::string::npos) << command->GetName() << " shown as " << shown;
    // A command the editor offers has a text of its own, not its stored
    // name cut into words ("Ex my music", "Button3l").
    if (command->GetGroup() < CKeyToCommandMap::GetGroupCount() && *CKeyToCommandMap::GetGroupName(command->GetGroup()))
      EXPECT_TRUE(!CommandText(command->GetName()).empty() || shown != StoredNameInWords(command->GetName()))
          << command->GetName() << " shown as " << shown;
  }
  ResourceStrings::Instance().SetPath(strings);
}

}  // namespace
