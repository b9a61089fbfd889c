// Feeds arbitrary text to the readers of links (desktop entries): the key
// file and the Exec line, which come from any folder the user browses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/CShortcut.h"
#include "foundation/system/CDesktopEntryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CDesktopEntryFile entry;
  entry.Parse(text);
  std::string exec;
  std::vector<std::string> words;
  if (entry.Get("Desktop Entry", "Exec", exec)) CShortcut::SplitExecLine(exec, words);
  if (CShortcut::SplitExecLine(text, words)) {
    size_t total = 0;
    for (const std::string& word : words) total += word.size();
    if (total > size) std::abort();
  }
  return 0;
}
