#include "app/shell/CShellIcon.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/shell/ShellIconCache.h"
#include "app/skinlists/CSkinImageListMgr.h"
#include "foundation/system/CDesktopAssociations.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/user/CommonControls.h"
#include "platform/user/IconTheme.h"

namespace {

constexpr int kSmall = 16;
constexpr int kLarge = 32;
constexpr COLORREF kStripKey = RGB(255, 0, 255);

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // top-down, straight alpha
};

// Mask rows are padded to 16 bits, as monochrome bitmaps are.
HICON IconFromPixels(const Pixels& p) {
  if (p.width <= 0 || p.height <= 0) return nullptr;
  const int stride = ((p.width + 15) / 16) * 2;
  std::vector<BYTE> mask(static_cast<size_t>(stride) * static_cast<size_t>(p.height), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if ((p.argb[static_cast<size_t>(y * p.width + x)] >> 24) == 0)
        mask[static_cast<size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
  HBITMAP colour = CreateBitmap(p.width, p.height, 1, 32, p.argb.data());
  HBITMAP monochrome = CreateBitmap(p.width, p.height, 1, 1, mask.data());
  ICONINFO info{TRUE, 0, 0, monochrome, colour};
  HICON icon = colour && monochrome ? CreateIconIndirect(&info) : nullptr;
  if (colour) DeleteObject(colour);
  if (monochrome) DeleteObject(monochrome);
  return icon;
}

// Top-down 32-bit rows of a bitmap (a monochrome one reads as black and white).
bool ReadBitmap(HBITMAP bitmap, int width, int height, std::vector<uint32_t>& out) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), out.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  return lines == height;
}

bool ReadIcon(HICON icon, Pixels& colour, std::vector<uint32_t>& mask) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return false;
  BITMAP bm{};
  bool read = info.hbmColor && GetObject(info.hbmColor, sizeof bm, &bm) == static_cast<int>(sizeof bm);
  if (read) {
    colour.width = bm.bmWidth;
    colour.height = bm.bmHeight;
    read = ReadBitmap(info.hbmColor, bm.bmWidth, bm.bmHeight, colour.argb) &&
           ReadBitmap(info.hbmMask, bm.bmWidth, bm.bmHeight, mask);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return read;
}

// The icon at its asked size (nearest pixel when the file has another).
HICON IconFromPng(const std::string& linuxPath, int size) {
  std::vector<uint8_t> bits;
  int width = 0, height = 0, stride = 0;
  const bool decoded = lumira::imaging::DecodePngFile(
      platform::ToDrivePath(linuxPath).c_str(),
      [&](int w, int h, int s) -> uint8_t* {
        if (w <= 0 || h <= 0 || w > 1024 || h > 1024) return nullptr;
        width = w;
        height = h;
        stride = s;
        bits.resize(static_cast<size_t>(s) * static_cast<size_t>(h));
        return bits.data();
      },
      lumira::imaging::PngAlpha::Straight);
  if (!decoded) return nullptr;
  Pixels p{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * static_cast<size_t>(size))};
  for (int y = 0; y < size; ++y) {
    // The decoded rows are bottom-up.
    const uint8_t* row = bits.data() + static_cast<size_t>(height - 1 - y * height / size) * static_cast<size_t>(stride);
    for (int x = 0; x < size; ++x) {
      uint32_t value = 0;
      std::memcpy(&value, row + static_cast<size_t>(x * width / size) * 4, 4);
      p.argb[static_cast<size_t>(y * size + x)] = value;
    }
  }
  return IconFromPixels(p);
}

HICON FirstThemeIcon(const std::vector<std::string>& names, int size) {
  for (const std::string& name : names)
    if (HICON icon = CShellIcon::LoadThemeIcon(name, size)) return icon;
  return nullptr;
}

std::string GenericIconOf(const std::string& type) {
  // The shared MIME database names a generic icon for some types.
  for (const std::string& data : platform::DesktopDataFolders()) {
    const std::string path = platform::ToDrivePath(data + "/mime/generic-icons");
    HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    std::string text(256 * 1024, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    const std::string wanted = "\n" + type + ":";
    const size_t at = ("\n" + text).find(wanted);
    if (at == std::string::npos) continue;
    const size_t start = at + wanted.size() - 1;
    const size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return {};
}

// Resource strips: the picture kinds' image numbers in their strips.
struct StripIcon {
  UINT resource;
  int index;
  int size;
};

bool StripOf(int kind, StripIcon& strip) {
  static const int k964[][2] = {{4, 1},   {5, 0},   {10, 2},  {11, 3},  {12, 4},  {13, 5},  {14, 6},  {15, 7},
                                {16, 8},  {21, 9},  {23, 10}, {25, 11}, {26, 12}, {27, 13}, {28, 14}, {29, 15},
                                {30, 16}, {31, 17}, {32, 18}, {36, 19}, {57, 20}, {58, 21}, {59, 22}, {66, 23}};
  for (const auto& [k, i] : k964)
    if (k == kind) return strip = {964, i, 16}, true;
  if (kind == 6 || kind == 22 || kind == 24) return strip = {18035, kind == 6 ? 0 : kind == 22 ? 1 : 2, 32}, true;
  if (kind >= 7 && kind <= 9) return strip = {18036, kind - 7, 16}, true;
  static const int k1393[][2] = {{37, 0}, {38, 4}, {39, 3}, {40, 1}, {41, 2}};
  for (const auto& [k, i] : k1393)
    if (k == kind) return strip = {1393, i, 16}, true;
  return false;
}

struct SkinIcon {
  int list;
  int index;
};

bool SkinOf(int kind, SkinIcon& skin) {
  if (kind >= 17 && kind <= 20) return skin = {CSkinImageListMgr::kBackupActions, kind == 17 ? 1 : kind == 18 ? 0 : kind - 17}, true;
  if (kind == 42) return skin = {CSkinImageListMgr::kIcons48x48, 0}, true;
  if (kind >= 43 && kind <= 45) return skin = {CSkinImageListMgr::kFolderListIcons, kind == 43 ? 1 : kind == 44 ? 0 : 2}, true;
  if (kind >= 46 && kind <= 50) return skin = {CSkinImageListMgr::kRatingButton, kind - 42}, true;
  if (kind >= 51 && kind <= 56) return skin = {CSkinImageListMgr::kRatingIconsBig, kind - 51}, true;
  if (kind >= 60 && kind <= 62) return skin = {CSkinImageListMgr::kSearchDoublet, kind - 60}, true;
  return false;
}

}  // namespace

bool CShellIcon::IsDesktopPath(const std::string& path) {
  // Asked at every row a list draws: the folder's name alone, without a
  // look whether it is there (a path that is not there is no desktop). The
  // name is looked up (the user's folder settings read, the path put in
  // drive form) at most once a second a thread: at every row that was a
  // third of what drawing a row's icon cost the list.
  struct Desktop {
    std::chrono::steady_clock::time_point read;
    bool known = false;
    std::string path;
  };
  thread_local Desktop desktop;
  const auto now = std::chrono::steady_clock::now();
  if (!desktop.known || now - desktop.read >= std::chrono::seconds(1)) {
    const std::string linux = platform::SpecialLinuxFolder(CSIDL_DESKTOPDIRECTORY);
    desktop.path = linux.empty() ? std::string() : platform::ToDrivePath(linux);
    while (!desktop.path.empty() && desktop.path.back() == '\\') desktop.path.pop_back();
    desktop.read = now;
    desktop.known = true;
  }
  std::string_view a = path;
  while (!a.empty() && a.back() == '\\') a.remove_suffix(1);
  return !a.empty() && a.size() == desktop.path.size() && _strnicmp(a.data(), desktop.path.c_str(), a.size()) == 0;
}

HICON CShellIcon::LoadPngIcon(const std::string& linuxPath, int size) { return IconFromPng(linuxPath, size); }

HICON CShellIcon::LoadThemeIcon(const std::string& name, int size) {
  const std::string path = platform::FindThemeIcon(name, size);
  return path.empty() ? nullptr : IconFromPng(path, size);
}

HICON CShellIcon::GetShellStockIcon(int number, bool large) {
  // The shell's numbers of the icons that the stock kinds use, by the
  // theme's names for the same things.
  static const std::pair<int, const char*> kNames[] = {
      {9, "network-server"}, {10, "network-offline"}, {13, "media-flash"}, {15, "computer"},
      {18, "network-workgroup"}};
  for (const auto& [n, name] : kNames)
    if (n == number) return LoadThemeIcon(name, large ? kLarge : kSmall);
  return nullptr;
}

HICON CShellIcon::MakeGhostIcon(HICON icon) {
  Pixels colour;
  std::vector<uint32_t> mask;
  if (!ReadIcon(icon, colour, mask)) return nullptr;
  for (size_t i = 0; i < colour.argb.size(); ++i) {
    uint32_t& p = colour.argb[i];
    // A set mask bit or no alpha at all: the pixel shows nothing and stays.
    if ((mask[i] & 0xFFFFFF) != 0 || (p >> 24) == 0) continue;
    const uint32_t r = ((p >> 16) & 0xFF) / 2 + 127, g = ((p >> 8) & 0xFF) / 2 + 127, b = (p & 0xFF) / 2 + 127;
    p = (p & 0xFF000000) | (r << 16) | (g << 8) | b;
  }
  return IconFromPixels(colour);
}

CShellIcon::CShellIcon(LPCSTR path, LPCSTR displayName, bool large, bool open, bool, bool ghosted) {
  if (displayName) m_displayName = displayName;
  if (ghosted) {
    if (CShellIcon* normal = GetShellIconForPath(path, large, open, false)) {
      TakeGhostOf(*normal);
      normal->Release();
    }
    return;
  }
  BuildForPath(path ? path : "", large, open);
}

CShellIcon::CShellIcon(int kind, bool ghosted) {
  if (ghosted) {
    if (CShellIcon* normal = GetStockShellIcon(kind, false)) {
      TakeGhostOf(*normal);
      normal->Release();
    }
    return;
  }
  BuildForKind(kind);
}

CShellIcon::~CShellIcon() {
  if (m_icon) DestroyIcon(m_icon);
}

ULONG CShellIcon::AddRef() { return ++m_references; }

ULONG CShellIcon::Release() {
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

void CShellIcon::TakeGhostOf(const CShellIcon& normal) {
  m_icon = MakeGhostIcon(normal.m_icon);
  m_size = m_icon ? normal.m_size : 0;
}

void CShellIcon::BuildForPath(const std::string& path, bool large, bool open) {
  const int size = large ? kLarge : kSmall;
  std::vector<std::string> names;
  const bool root = path.size() <= 3 && path.size() >= 2 && path[1] == ':';
  if (IsDesktopPath(path)) {
    names = {"user-desktop"};
  } else if (root) {
    switch (GetDriveType((path.substr(0, 2) + "\\").c_str())) {
      case DRIVE_REMOVABLE: names = {"drive-removable-media"}; break;
      case DRIVE_CDROM: names = {"drive-optical"}; break;
      case DRIVE_REMOTE: names = {"folder-remote", "network-server"}; break;
      default: names = {"drive-harddisk"};
    }
  } else if (!path.empty() && (path.back() == '\\' || (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
                                                        (GetFileAttributes(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)))) {
    names = open ? std::vector<std::string>{"folder-open", "folder"} : std::vector<std::string>{"folder"};
  } else {
    // By the extension alone: the file need not exist.
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('\\');
    std::string type;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      type = CDesktopAssociations().TypeOfExtension(path.substr(dot));
    if (!type.empty()) {
      std::string dashed = type;
      std::replace(dashed.begin(), dashed.end(), '/', '-');
      names.push_back(dashed);
      const std::string generic = GenericIconOf(type);
      if (!generic.empty()) names.push_back(generic);
      names.push_back(type.substr(0, type.find('/')) + "-x-generic");
    }
    names.push_back("text-x-generic");
  }
  m_icon = FirstThemeIcon(names, size);
  m_size = m_icon ? size : 0;
}

void CShellIcon::BuildForKind(int kind) {
  if (kind < 0 || kind >= kStockKinds) return;
  if (kind <= 3) {
    const int size = (kind % 2) ? kLarge : kSmall;
    m_icon = FirstThemeIcon(kind >= 2 ? std::vector<std::string>{"folder-open", "folder"}
                                      : std::vector<std::string>{"folder"},
                            size);
    m_size = m_icon ? size : 0;
    return;
  }
  StripIcon strip{};
  if (StripOf(kind, strip)) {
    CRV_DIB picture;
    HBITMAP bitmap = nullptr;
    if (picture.LoadFromResource(strip.resource) &&
        picture.WriteToBitmapHandle(bitmap, picture.GetWidth(), picture.GetHeight(), kStripKey)) {
      HIMAGELIST list = ImageList_Create(strip.size, strip.size, ILC_COLORDDB | ILC_MASK, 0, 1);
      if (list && ImageList_AddMasked(list, bitmap, kStripKey) >= 0) m_icon = ImageList_GetIcon(list, strip.index, 0);
      if (list) ImageList_Destroy(list);
    }
    if (bitmap) DeleteObject(bitmap);
    m_size = m_icon ? strip.size : 0;
    return;
  }
  SkinIcon skin{};
  if (SkinOf(kind, skin)) {
    HIMAGELIST list = CSkinImageListMgr::GetInstance()->GetImageList(skin.list);
    int cx = 0, cy = 0;
    if (list && ImageList_GetIconSize(list, &cx, &cy)) m_icon = ImageList_GetIcon(list, skin.index, 0);
    m_size = m_icon ? cx : 0;
    return;
  }
  int number = 0;
  switch (kind) {
    case 33: number = 85; break;
    case 34: number = 9; break;
    case 35: number = 10; break;
    case 63: number = 13; break;
    case 64: number = 18; break;
    case 65: number = 15; break;
    default: return;
  }
  m_icon = GetShellStockIcon(number, true);
  if (!m_icon && kind == 33) m_icon = GetShellStockIcon(9, true);
  m_size = m_icon ? kSmall : 0;
}
