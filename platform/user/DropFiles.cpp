/*
 * Reads and builds the memory block that carries dropped file names: a header with the names'
 * offset, the drop point and a wide flag, then zero-terminated names closed by an empty one. The
 * DragQuery functions lock the handle's memory and parse the whole block afresh on each call, so
 * no state is kept between them.
 */
#include "platform/user/DropFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/base/LittleEndian.h"
#include "platform/base/Utf8.h"
#include "platform/kernel/GlobalMemory.h"

namespace lumira::user {
namespace {

uint32_t Dword(const BYTE* bytes, size_t size, size_t offset) {
  uint32_t value = 0;
  le::Get(bytes, size, offset, value);
  return value;
}

}  // namespace

bool ReadDropFileNames(const void* block, size_t size, std::vector<std::string>& names, POINT* point) {
  names.clear();
  if (!block || size < kDropFilesHeaderSize) return false;
  const BYTE* bytes = static_cast<const BYTE*>(block);
  const size_t offset = Dword(bytes, size, 0);
  const bool wide = Dword(bytes, size, 16) != 0;
  if (offset < kDropFilesHeaderSize || offset > size) return false;
  // The point is stored before the names are checked, so it may be set even when the result is
  // false.
  if (point) {
    point->x = static_cast<LONG>(Dword(bytes, size, 4));
    point->y = static_cast<LONG>(Dword(bytes, size, 8));
  }
  std::vector<std::string> found;
  size_t at = offset;
  const size_t unit = wide ? 2 : 1;
  while (true) {
    // Each name, and the list, must end inside the block.
    size_t end = at;
    // Both bytes of a unit must be zero to end a name, since a character such as U+0100 has a zero
    // low byte.
    if (wide) {
      while (end + 1 < size && (bytes[end] | bytes[end + 1]) != 0) end += 2;
      if (end + 1 >= size) return false;
    } else {
      while (end < size && bytes[end] != 0) ++end;
      if (end >= size) return false;
    }
    // With "a", 0, "b", 0, 0 from offset 20, names start at 20 and 22, and the zero at 24 ends the
    // list.
    if (end == at) break;  // the empty name ends the list
    if (found.size() >= kMaxDropFileNames) return false;
    if (wide) {
      std::u16string text((end - at) / 2, u'\0');
      for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[at + 2 * i] | bytes[at + 2 * i + 1] << 8);
      found.push_back(utf8::FromUtf16(text.data(), text.size()));
    } else {
      found.emplace_back(reinterpret_cast<const char*>(bytes + at), end - at);
    }
    at = end + unit;
  }
  // Handing over the list only here leaves names empty after any failure.
  names = std::move(found);
  return true;
}

std::vector<BYTE> MakeDropFilesBlock(const std::vector<std::string>& names, POINT point, bool wide) {
  std::vector<BYTE> block;
  le::Put<uint32_t>(block, kDropFilesHeaderSize);
  le::Put<int32_t>(block, point.x);
  le::Put<int32_t>(block, point.y);
  le::Put<uint32_t>(block, 0);
  le::Put<uint32_t>(block, wide ? 1 : 0);
  for (const std::string& name : names) {
    if (name.empty()) continue;  // an empty name would end the list early
    if (wide) {
      for (char16_t c : utf8::ToUtf16(name.c_str(), name.size())) {
        block.push_back(static_cast<BYTE>(c & 0xFF));
        block.push_back(static_cast<BYTE>(c >> 8));
      }
      block.insert(block.end(), 2, 0);
    } else {
      block.insert(block.end(), name.begin(), name.end());
      block.push_back(0);
    }
  }
  block.insert(block.end(), wide ? 2 : 1, 0);
  return block;
}

}  // namespace lumira::user

namespace {

bool NamesOf(HDROP drop, std::vector<std::string>& names, POINT* point) {
  const void* data = GlobalLock(drop);
  if (!data) return false;
  // The names are copied into strings, so they outlive the unlock below.
  const bool ok = lumira::user::ReadDropFileNames(data, GlobalSize(drop), names, point);
  GlobalUnlock(drop);
  return ok;
}

}  // namespace

UINT DragQueryFile(HDROP drop, UINT index, LPSTR file, UINT size) {
  std::vector<std::string> names;
  if (!NamesOf(drop, names, nullptr)) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(names.size());
  if (index >= names.size()) return 0;
  const std::string& name = names[index];
  if (!file) return static_cast<UINT>(name.size());
  // Without this check size - 1 would wrap around to a huge count. For a name of 7 bytes and a
  // size of 5, 4 bytes and the terminator are written and 4 is returned.
  if (size == 0) return 0;
  const size_t copied = std::min<size_t>(name.size(), size - 1);
  std::memcpy(file, name.data(), copied);
  file[copied] = '\0';
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  std::vector<std::string> names;
  POINT p{};
  // A malformed name list also gives FALSE, and the local p keeps the caller's point untouched
  // then.
  if (!NamesOf(drop, names, &p)) return FALSE;
  if (point) *point = p;
  return TRUE;
}
