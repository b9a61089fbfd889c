#include "app/skinlists/CSkinImageListMgr.h"

#include <cstdio>
#include <cstdlib>

#include "app/route/IInfoBoxRoute.h"
#include "foundation/ini/CRVIniFile.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CRT.h"
#include "platform/gdi/Gdi.h"

namespace {

const char* const kKeyNames[CSkinImageListMgr::kKindCount] = {
    "Checkboxes",           "Parentbuttons",        "MusicShopButton",       "WebRadioLogos", "CategoryIcons",
    "BackupActions",        "DropMarkers",          "RatingButton",          "RegionEditorIcons",
    "WebradioReliability",  "WebradioDirectories",  "RegionEditorBigMarker", "RegionEditorSmallMarker",
    "Icons48x48",           "FolderListIcons",      "RatingIconsBig",        "SonosInformation", "SearchDoublet"};

constexpr COLORREF kMagenta = RGB(255, 0, 255);

COLORREF ParseColour(const std::string& text) {
  int r = 0, g = 0, b = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%i,%i,%i%c", &r, &g, &b, &tail) < 3) return kMagenta;
  const auto clamp = [](int v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return RGB(clamp(r), clamp(g), clamp(b));
}

}  // namespace

CSkinImageListMgr::~CSkinImageListMgr() { DropLists(); }

const char* CSkinImageListMgr::KeyName(int kind) {
  return kind >= 0 && kind < kKindCount ? kKeyNames[kind] : nullptr;
}

void CSkinImageListMgr::DropLists() {
  for (HIMAGELIST& list : m_lists) {
    if (list) ImageList_Destroy(list);
    list = nullptr;
  }
}

void CSkinImageListMgr::SetSkinFolder(const char* path) {
  std::string folder = path ? path : "";
  if (path) {
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    folder += '\\';
  }
  if (_stricmp(folder.c_str(), m_folder.c_str()) != 0) DropLists();
  m_folder = folder;
}

HIMAGELIST CSkinImageListMgr::GetImageList(int kind) {
  if (kind < 0 || kind >= kKindCount) return nullptr;
  if (!m_lists[static_cast<size_t>(kind)]) m_lists[static_cast<size_t>(kind)] = Build(kind);
  return m_lists[static_cast<size_t>(kind)];
}

HIMAGELIST CSkinImageListMgr::Build(int kind) {
  const std::string key = kKeyNames[kind];
  CRVIniFile ini;
  std::string name;
  if (ini.CRVIniFileOpen((m_folder + "Surface.ini").c_str())) {
    name = ini.GetString("IMAGELIST", (key + "_Name").c_str(), "").Left(255).GetString();
    const int number = std::atoi(ini.GetString("IMAGELIST", (key + "_Number").c_str(), "-1").Left(128));
    const COLORREF transparent = ParseColour(ini.GetString("IMAGELIST", (key + "_TransCol").c_str(), "").GetString());
    CRV_DIB strip;
    if (!name.empty() && number > 0 && strip.LoadFromFile((m_folder + name).c_str())) {
      const int width = strip.GetWidth();
      const int height = strip.GetHeight();
      if (width <= 0 || height <= 0 || width > kMaxStrip || height > kMaxStrip || number > width) return nullptr;
      HBITMAP bitmap = nullptr;
      if (!strip.WriteToBitmapHandle(bitmap, width, height, transparent)) return nullptr;
      HIMAGELIST list = ImageList_Create(width / number, height, ILC_COLORDDB | ILC_MASK, 0, number);
      const bool added = list && ImageList_AddMasked(list, bitmap, transparent) >= 0;
      DeleteObject(bitmap);
      if (added) return list;
      if (list) ImageList_Destroy(list);
      return nullptr;
    }
  }
  char text[600];
  std::snprintf(text, sizeof text, "The bitmap: \"%s\" for the image list: \"%s\" was not loaded.", name.c_str(),
                key.c_str());
  ShowInfoMessageBox(kNotLoadedMessage, text, MB_OK | MB_ICONWARNING);
  return nullptr;
}
