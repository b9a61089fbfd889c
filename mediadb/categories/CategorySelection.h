#pragma once
// The rules of the category list box that need no window: the browser
// filter of a selection, and whether dragged categories may be moved onto
// an entry.

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

namespace rvdba {
class IRVDBCategory;
class IRVDBCondition;
}  // namespace rvdba
class CDatabaseFilter;
class CDatabaseHandler;

namespace categoryselection {

// Source id of the category list box; filters built here carry it as kind.
constexpr DWORD kCategoryListboxId = 2956;
constexpr int kCursorRefused = 662;
constexpr int kCursorMove = 1017;

// One selected entry: a star class or the overview (ratingId 51..56), a
// category, or neither (the group item, skipped).
struct SelectedEntry {
  int32_t ratingId = 0;
  rvdba::IRVDBCategory* category = nullptr;
};

// Files of locations 1..4 visible to the user (hidden ones kept), in the
// selected categories (with their sub-categories; AND or OR) and in any
// selected rating class. Null while the assign tool is on, when nothing
// usable is selected or on failure. `andHint` tells that categories were
// joined with AND; `categoriesOnly` receives (one reference) the condition
// of the selected categories alone, null without any.
CDatabaseFilter* BuildSelectionFilter(CDatabaseHandler& handler, const std::vector<SelectedEntry>& selection,
                                      bool connectAnd, bool assignToolOn, bool* andHint = nullptr,
                                      rvdba::IRVDBCondition** categoriesOnly = nullptr);

// The cursor for moving the dragged categories onto `target` (null: the top
// level or a rating entry). A category moved onto itself or one of its
// descendants would cut its subtree off the tree, so that is refused.
int MoveCursor(const std::vector<rvdba::IRVDBCategory*>& dragged, rvdba::IRVDBCategory* target, bool targetIsGroup);

}  // namespace categoryselection
