// Strings, raw resources and bitmaps of the resource table.

#include <algorithm>
#include <cstring>

#include "platform/base/ResourceStrings.h"
#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngFile.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

using lumira::user::ResourceTable;

namespace {

// The number is carried in the pointer value itself, so callers check IS_INTRESOURCE first.
UINT IdOf(LPCSTR name) { return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)); }

}  // namespace

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  auto text = ResourceStrings::Instance().Find(id);
  buffer[0] = '\0';
  if (!text) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One byte is kept for the terminator and the text is cut to fit: with size 5, "Volume" becomes
  // "Volu" and 4 is returned.
  const size_t length = std::min(text->size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text->data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

// The handle returned is the table's Item pointer itself, which LoadResource and SizeofResource
// cast back, so it is good no longer than that item.
HRSRC FindResource(HMODULE, LPCSTR name, LPCSTR type) {
  if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  ResourceTable::Kind kind;
  if (type == RT_DIALOG)
    kind = ResourceTable::Kind::Dialog;
  else if (type == RT_MENU)
    kind = ResourceTable::Kind::Menu;
  else if (type == RT_BITMAP)
    kind = ResourceTable::Kind::Bitmap;
  else {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const auto* item = ResourceTable::Instance().Find(kind, IdOf(name));
  if (!item) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return reinterpret_cast<HRSRC>(const_cast<ResourceTable::Item*>(item));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  auto* item = reinterpret_cast<ResourceTable::Item*>(resource);
  // Points into the item's own bytes; nothing is copied, so the caller must not free it.
  return item->data.data();
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(reinterpret_cast<ResourceTable::Item*>(resource)->data.size()) : 0;
}

// LoadResource allocates nothing, so there is nothing to free; FALSE is this call's answer for
// success.
BOOL FreeResource(HGLOBAL) { return FALSE; }

namespace lumira::user {

HBITMAP LoadPngResource(const char* folder, UINT id) {
  const std::string path = ResourceTable::Instance().Folder() + "/" + folder + "/" + std::to_string(id) + ".png";
  auto picture = lumira::gdi::ReadPng(path);
  if (!picture) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so row 0 of the picture is row 0 of the bits.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), picture->Width(), -picture->Height(), 1, 32, BI_RGB,
                                    0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  auto* out = static_cast<uint32_t*>(bits);
  // At 32 bits a pixel the rows have no padding, so row y starts y * width pixels in: row 2 of a
  // picture 10 pixels wide starts at pixel 20.
  for (int y = 0; y < picture->Height(); ++y) picture->ReadSpan(0, y, picture->Width(), out + y * picture->Width());
  return bitmap;
}

}  // namespace lumira::user

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  return lumira::user::LoadPngResource("bitmaps", IdOf(name));
}
