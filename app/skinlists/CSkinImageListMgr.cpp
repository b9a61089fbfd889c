#include "app/skinlists/CSkinImageListMgr.h"

#include <cstdio>
#include <cstdlib>

#include "app/route/IInfoBoxRoute.h"
#include "foundation/ini/CRVIniFile.h"
#include "gfx/dib/CRV_DIB.h"
#include "foundation/settings/CRegBOOL.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Errors.h"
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

CSkinImageListMgr::CSkinImageListMgr() {
  CRegBOOL skinCheck("Skin", "SkinCheck", FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  skinCheck.Load();
  m_skinCheck = skinCheck.GetValue() != FALSE;
}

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
  std::string name;
  if (HIMAGELIST list = BuildFromSkin(key, name)) return list;
  char text[600];
  std::snprintf(text, sizeof text, "The bitmap: \"%s\" for the image list: \"%s\" was not loaded.", name.c_str(),
                key.c_str());
  // A skin that lacks a picture must not stop the user: the gap is logged
  // and drawn neutrally; only a skin designer checking a skin is told.
  OutputDebugString((std::string("skin: ") + text + " A neutral stand-in is drawn.\n").c_str());
  if (m_skinCheck) ShowInfoMessageBox(kNotLoadedMessage, text, MB_OK | MB_ICONWARNING);
  return BuildStandIn(kind == kIcons48x48 ? 48 : 16);
}

HIMAGELIST CSkinImageListMgr::BuildFromSkin(const std::string& key, std::string& name) const {
  CRVIniFile ini;
  if (!ini.CRVIniFileOpen((m_folder + "Surface.ini").c_str())) return nullptr;
  name = ini.GetString("IMAGELIST", (key + "_Name").c_str(), "").Left(255).GetString();
  const int number = std::atoi(ini.GetString("IMAGELIST", (key + "_Number").c_str(), "-1").Left(128));
  const COLORREF transparent = ParseColour(ini.GetString("IMAGELIST", (key + "_TransCol").c_str(), "").GetString());
  CRV_DIB strip;
  if (name.empty() || number <= 0 || !strip.LoadFromFile((m_folder + name).c_str())) return nullptr;
  const int width = strip.GetWidth();
  const int height = strip.GetHeight();
  if (width <= 0 || height <= 0 || width > kMaxStrip || height > kMaxStrip || number > width) return nullptr;
  return MakeList(strip, width / number, number, transparent);
}

HIMAGELIST CSkinImageListMgr::BuildStandIn(int side) {
  // Grey tiles with a darker frame on the transparent colour: visible as
  // "an image belongs here", and quiet on light and dark skins alike.
  CRV_DIB strip;
  if (!strip.Create(side * kStandInCount, side, 24, 0)) return nullptr;
  strip.Fill(kMagenta);
  for (int y = 2; y < side - 2; ++y) {
    BYTE* row = strip.GetRow(y);
    for (int x = 0; x < side * kStandInCount; ++x) {
      const int inTile = x % side;
      if (inTile < 2 || inTile >= side - 2) continue;
      const bool frame = y == 2 || y == side - 3 || inTile == 2 || inTile == side - 3;
      BYTE* pixel = row + static_cast<size_t>(x) * 3;
      pixel[0] = pixel[1] = pixel[2] = frame ? 112 : 168;
    }
  }
  return MakeList(strip, side, kStandInCount, kMagenta);
}

HIMAGELIST CSkinImageListMgr::MakeList(const CRV_DIB& strip, int imageWidth, int count, COLORREF transparent) {
  HBITMAP bitmap = nullptr;
  if (!strip.WriteToBitmapHandle(bitmap, strip.GetWidth(), strip.GetHeight(), transparent)) return nullptr;
  HIMAGELIST list = ImageList_Create(imageWidth, strip.GetHeight(), ILC_COLORDDB | ILC_MASK, 0, count);
  const bool added = list && ImageList_AddMasked(list, bitmap, transparent) >= 0;
  DeleteObject(bitmap);
  if (added) return list;
  if (list) ImageList_Destroy(list);
  return nullptr;
}
