// Feeds arbitrary bytes to the reader of the rename presets file and to the
// rename engine as masks: the reader keeps its bounds and reads back what it
// writes, and no mask makes a name that leaves its file's folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fileinfo/rename/CRenameEx.h"
#include "fileinfo/rename/CRenameFileItem.h"
#include "fileinfo/rename/CRenamePresets.h"
#include "files/model/CFileInfo.h"
#include "platform/base/Utf8.h"

namespace {

bool IsUtf8(const std::string& text) {
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    size_t length = 0;
    const char32_t cp = utf8::Decode(p, end, &length);
    if (cp >= 0xDC80 && cp <= 0xDCFF && length <= 1) return false;
    p += length ? length : 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto presets = CRenamePresets::Parse(bytes);
  if (presets.size() > CRenamePresets::kMaxPresets) std::abort();
  for (const auto& [name, mask] : presets)
    if (name.empty() || mask.empty() || !IsUtf8(name) || !IsUtf8(mask)) std::abort();
  if (CRenamePresets::Parse(CRenamePresets::Serialize(presets)) != presets) std::abort();

  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath("C:\\album\\photo.jpg");
  record->SetTitle(bytes.substr(0, 64).c_str());
  CRenameEx engine(true);
  engine.AddItem(new CRenameFileItem(record, 0));
  record->Release();
  engine.SetMask(bytes.c_str());
  CString newPath, oldPath;
  engine.ResetIteration();
  if (engine.GetNextNameWithPath(nullptr, newPath, oldPath, 1) == CRenameEx::kDone) {
    const std::string path = newPath.str();
    if (path.rfind("C:\\album\\", 0) != 0 || path.find("\\..\\") != std::string::npos) std::abort();
  }
  return 0;
}
