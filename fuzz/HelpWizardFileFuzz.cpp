// Feeds arbitrary text to the help wizard's item reader and checks the
// outline it builds: items bounded, every parent before its child with the
// child counts adding up, no title beyond a line's limit, and the shown
// height and opening work on whatever came out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "mainwnd/window/HelpWizardFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto items = helpwizard::ParseItems(text, 40, 20);
  if (items.size() > helpwizard::kMaxItems) std::abort();
  std::vector<int32_t> children(items.size(), 0);
  for (size_t i = 0; i < items.size(); ++i) {
    const int32_t parent = items[i].parent;
    if (parent >= static_cast<int32_t>(i) || parent < -1) std::abort();
    if (parent >= 0) ++children[static_cast<size_t>(parent)];
    if (items[i].title.size() > helpwizard::kMaxLine || items[i].text.size() > helpwizard::kMaxLine) std::abort();
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (children[i] != items[i].children) std::abort();
  (void)helpwizard::ShownHeight(items);
  if (!items.empty()) helpwizard::SetOpen(items, items.size() / 2, true);
  (void)helpwizard::ShownHeight(items);
  return 0;
}
