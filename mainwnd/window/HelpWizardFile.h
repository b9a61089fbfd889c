#pragma once
// The help wizard's file: its item lines ("ID=" starts an item; "Level=",
// "Height=", "Title=", "Text=" and "Icon=" fill the item last started) and
// the outline they make. The file comes from a skin: every line is cut at
// 4,095 characters (the rest of that line is dropped, never read as a line
// of its own), the items are bounded, and any sequence of levels, negative
// ones included, makes a finite outline.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SHelpWizardItem {
  int32_t id = 0;
  int32_t level = 0;
  int32_t height = -1;  // -1 until the defaults are applied
  int32_t children = 0;
  std::string number;   // "1.", "1.1", "1.1.2"
  std::string title;
  std::string text;     // the tip, "\n" standing for a line break
  int32_t icons[6] = {-1, -1, -1, -1, -1, -1};
  int32_t parent = -1;  // index of the item above in the outline
  bool open = false;
};

namespace helpwizard {

constexpr size_t kMaxLine = 4095;
constexpr size_t kMaxItems = 10000;

// The items of the file's text in file order, outline numbers, parents and
// child counts set; heights -1 become `categoryHeight` for rows with items
// below them, else `topicHeight`.
std::vector<SHelpWizardItem> ParseItems(std::string_view text, int categoryHeight, int topicHeight);
// Whether every item above it in the outline is open.
bool IsShown(const std::vector<SHelpWizardItem>& items, size_t index);
// The heights of the shown rows added up.
int ShownHeight(const std::vector<SHelpWizardItem>& items);
// Opens or shuts a row; opening shuts every other top-level row.
void SetOpen(std::vector<SHelpWizardItem>& items, size_t index, bool open);

}  // namespace helpwizard
