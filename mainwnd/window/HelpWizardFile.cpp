/*
 * Turns the wizard's text into a flat list of items linked by parent indexes, and answers which
 * rows are visible. ParseItems fills the items line by line, BuildOutline then derives numbers,
 * parents and child counts, and the default heights come last because they depend on the child
 * counts. The other functions follow the parent indexes, so items must not be reordered or erased
 * after parsing.
 */
#include "mainwnd/window/HelpWizardFile.h"

#include <cstdlib>

namespace helpwizard {
namespace {

bool StartsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// A leading decimal number (sign allowed); 0 without one. Values beyond
// int32 are clamped, as the reader of the original format never wraps.
int32_t Number(std::string_view text, size_t* used = nullptr) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  const size_t first = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Growth stops once the value reaches INT32_MAX, so it cannot overflow 64 bits; the remaining
    // digits are still consumed so that `used` ends behind the whole number.
    if (value < INT32_MAX) value = value * 10 + (text[i] - '0');
    ++i;
  }
  // Blanks or a sign without digits count as nothing used, which is how ReadIcons notices the end
  // of its list.
  if (used) *used = i == first ? 0 : i;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(negative ? -value : value);
}

// Stops at the first thing that is not a number, leaving the later slots as they were: "3 4" sets
// two icons and the other four stay -1.
void ReadIcons(std::string_view text, int32_t (&icons)[6]) {
  for (int32_t& icon : icons) {
    size_t used = 0;
    const int32_t value = Number(text, &used);
    if (!used) return;
    icon = value;
    text.remove_prefix(used);
  }
}

// One open level of the outline: the number prefix and parent its items share, and the counter for
// the next of them.
struct Frame {
  int32_t depth;
  std::string prefix;
  int32_t parent;
  int32_t counter;
};

// Levels 0, 1, 1, 0 give "1.", "1.1", "1.2", "2.". A deeper level opens just one frame however far
// it jumps, so 0 followed by 5 gives depth 1.
void BuildOutline(std::vector<SHelpWizardItem>& items) {
  std::vector<Frame> frames{{0, std::string(), -1, 1}};
  size_t i = 0;
  while (i < items.size()) {
    // Fetched anew in each round and not used after the push_back below, which may move the frames
    // in memory.
    Frame& frame = frames.back();
    // At the top every item stays in the outline, whatever its level.
    if (items[i].level < frame.depth && frames.size() > 1) {
      // The index stays put, so the same item is tested again against the frame further out.
      frames.pop_back();
      continue;
    }
    const std::string number = frame.prefix + std::to_string(frame.counter) + ".";
    SHelpWizardItem& item = items[i];
    // Top-level numbers keep their final dot and deeper ones lose it; `number` itself keeps it, as
    // the prefix for children.
    item.number = frame.depth == 0 ? number : number.substr(0, number.size() - 1);
    item.parent = frame.parent;
    if (frame.parent >= 0) ++items[static_cast<size_t>(frame.parent)].children;
    ++frame.counter;
    const int32_t depth = frame.depth;
    ++i;
    if (i < items.size() && items[i].level > depth)
      frames.push_back({depth + 1, number, static_cast<int32_t>(i - 1), 1});
  }
}

}  // namespace

std::vector<SHelpWizardItem> ParseItems(std::string_view text, int categoryHeight, int topicHeight) {
  std::vector<SHelpWizardItem> items;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLine) line = line.substr(0, kMaxLine);
    if (StartsWith(line, "ID=")) {
      // Ends the parsing altogether, so the lines after the limit cannot overwrite fields of the
      // last item.
      if (items.size() >= kMaxItems) break;
      items.emplace_back();
      items.back().id = Number(line.substr(3));
      continue;
    }
    // Lines before the first "ID=" belong to no item and are dropped.
    if (items.empty()) continue;
    SHelpWizardItem& item = items.back();
    if (StartsWith(line, "Level="))
      item.level = Number(line.substr(6));
    else if (StartsWith(line, "Height="))
      item.height = Number(line.substr(7));
    else if (StartsWith(line, "Title="))
      item.title = std::string(line.substr(6));
    else if (StartsWith(line, "Text="))
      item.text = std::string(line.substr(5));
    else if (StartsWith(line, "Icon="))
      ReadIcons(line.substr(5), item.icons);
  }
  BuildOutline(items);
  for (SHelpWizardItem& item : items)
    if (item.height < 0) item.height = item.children > 0 ? categoryHeight : topicHeight;
  return items;
}

bool IsShown(const std::vector<SHelpWizardItem>& items, size_t index) {
  // Parents always come before their children, so the walk ends.
  for (int32_t up = items[index].parent; up >= 0; up = items[static_cast<size_t>(up)].parent)
    if (!items[static_cast<size_t>(up)].open) return false;
  return true;
}

// Adds in 64 bits and clamps at the end, since heights come straight from the file and a few large
// ones would overflow an int.
int ShownHeight(const std::vector<SHelpWizardItem>& items) {
  int64_t height = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (IsShown(items, i)) height += items[i].height;
  return height > INT32_MAX ? INT32_MAX : static_cast<int>(height);
}

// Shutting a row changes only its own flag, so rows below it keep theirs and reappear as they
// were. Opening 1.2 shuts "2." but leaves "1." alone.
void SetOpen(std::vector<SHelpWizardItem>& items, size_t index, bool open) {
  if (index >= items.size()) return;
  items[index].open = open;
  if (!open) return;
  // Every other top-level row shuts; the one that holds this row stays.
  size_t top = index;
  while (items[top].parent >= 0) top = static_cast<size_t>(items[top].parent);
  for (size_t i = 0; i < items.size(); ++i)
    if (i != top && items[i].parent < 0) items[i].open = false;
}

}  // namespace helpwizard
