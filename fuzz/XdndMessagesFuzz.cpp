// Feeds arbitrary bytes to the readers of another program's drag: the
// enter message's words with a type list, and the dropped uri-list and
// text. The other program controls all of these.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/XdndProtocol.h"
#include "platform/user/DropFiles.h"

namespace xdnd = lumira::com::xdnd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  long words[5] = {};
  std::memcpy(words, data, std::min(size, sizeof words));
  const size_t rest = size > sizeof words ? size - sizeof words : 0;
  const uint8_t* tail = data + (size - rest);
  std::vector<unsigned long> listed(rest / sizeof(unsigned long));
  if (!listed.empty()) std::memcpy(listed.data(), tail, listed.size() * sizeof(unsigned long));
  const xdnd::EnterMessage enter = xdnd::ReadEnter(words);
  const std::vector<unsigned long> types = xdnd::OfferedTypes(enter, listed.data(), listed.size());
  if (types.size() > std::max<size_t>(xdnd::kMaxOfferedTypes, 3)) std::abort();

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> paths;
  if (xdnd::DroppedFiles(bytes, paths) && paths.size() > lumira::user::kMaxDropFileNames) std::abort();
  std::string text;
  xdnd::DroppedText(bytes, text);
  xdnd::PointOfPosition(words[2]);
  return 0;
}
