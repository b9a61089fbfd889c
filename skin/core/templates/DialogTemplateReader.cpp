// The reader of the dialog template: background, region, caption, caption
// bar and darkening.
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "skin/core/templates/TemplateReaders.h"
#include "skin/core/templates/TemplateReading.h"
#include "skin/core/templates/tagsRVBDLGTemplate.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/SkinImages.h"
#include "skin/render/SkinValues.h"

namespace {

constexpr size_t kMaxRegionText = 10239;
// The longest path the file functions hold, without its terminator.
constexpr size_t kMaxPath = 259;
constexpr int kAbsentRegionKeysToStop = 10;

// The region point text: the point keys of a region file's [REGION1] when
// the value names one, else the value itself.
std::string RegionPointText(const CRVControlTemplateCacheEntry& entry, const std::string& value) {
  std::string folder = entry.GetFolder();
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  CRVIniFileReader* regionFile = GetCachedIniReader((folder + value).c_str(), false);
  if (!regionFile) return value;
  std::string text;
  int absent = 0;
  for (int n = 0; absent < kAbsentRegionKeysToStop; ++n) {
    std::string part;
    const std::string key = "regionPoint" + std::to_string(n);
    if (!regionFile->GetValue("REGION1", key.c_str(), part)) {
      ++absent;
      continue;
    }
    if (part.size() > kMaxRegionText) part.resize(kMaxRegionText);
    text += part;
  }
  return text;
}

void ReadCaption(const CRVTemplateKeys& keys, const CRVControlTemplateCacheEntry& entry, tagsRVBDLGCaption& caption) {
  caption.flags = keys.Flags("caption.flags", caption.flags);
  if (keys.Has("caption.path")) {
    // Folder and value joined with a separator; a path the file system
    // cannot hold gives no caption font rather than a cut one.
    const std::string path = ComposeSkinPath(entry.GetFolder().c_str(), keys.Text("caption.path", SIZE_MAX).c_str(),
                                             nullptr);
    caption.path = path.size() <= kMaxPath ? path : std::string();
  }
  caption.fontColor = keys.Colour("caption.fontcolor", caption.fontColor);
  caption.inactiveColor = keys.Colour("caption.inactivecolor", caption.inactiveColor);
  caption.backgroundColor = keys.Colour("caption.background", caption.backgroundColor);
  caption.controlId = keys.Int("caption.ID", caption.controlId);
  caption.height = keys.Int("caption.height", caption.height);
  keys.Point("caption.position", caption.position);
  keys.Rect("caption.area", caption.area);
  keys.Generic("caption.generic", caption.generic);
}

}  // namespace

bool ReadDialogTemplate(CRVIniFileReader* reader, const char* section, tagsRVBDLGTemplate* record,
                        CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVBDLGTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundDialogDib", "dibStandard");
  r.regionDib = entry->GetDIBByKey(section, "regionDialogDib", "dibStandard");
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  const DWORD o = r.options;
  if (o & 0x4) {
    r.flags = keys.Flags("flags", r.flags);
    r.backgroundColor = keys.Colour("backgroundColor", r.backgroundColor);
  }
  if (o & 0x2) {
    if (!keys.Generic("background", r.background)) {
      tagsRVGUIGenericOptions& g = r.background;
      g.type = static_cast<WORD>(keys.Flags("generic.Type", g.type));
      keys.Rect("generic.Borders", g.borders);
      g.center = static_cast<WORD>(keys.Flags("generic.Tile", g.center));
      g.left = keys.Flags("generic.TileLeft", g.left);
      g.top = keys.Flags("generic.TileTop", g.top);
      g.right = keys.Flags("generic.TileRight", g.right);
      g.bottom = keys.Flags("generic.TileBottom", g.bottom);
      g.quality = 1;
    }
  }
  if (o & 0x8) keys.Rect("backgroundplacement", r.backgroundPlacement);
  if (o & 0x40) keys.Generic("regionDIB", r.region);
  if (o & 0x80) {
    r.regionCorners = SIZE{0, 0};
    keys.Size("regionCorners", r.regionCorners);
  }
  if (o & 0x100) {
    r.regionPoints.clear();
    const std::string value = keys.Text("regionPoints", kMaxRegionText);
    if (!value.empty()) ParseRegionPoints(RegionPointText(*entry, value).c_str(), r.regionPoints);
  }
  if (o & 0x10) {
    r.caption.dib = r.backgroundDib;
    ReadCaption(keys, *entry, r.caption);
  }
  if (o & 0x20) r.captionBarHeight = keys.Int("captionbar", r.captionBarHeight);
  if (o & 0x400) {
    r.targetAlpha = static_cast<BYTE>(keys.Int("darkensurface.targetAlpha", r.targetAlpha));
    r.blendInDuration = keys.Int("darkensurface.blendInDuration", r.blendInDuration);
    r.blendInDelay = keys.Int("darkensurface.blendInDelay", r.blendInDelay);
    r.blendOutDuration = keys.Int("darkensurface.blendOutDuration", r.blendOutDuration);
    r.blendOutDelay = keys.Int("darkensurface.blendOutDelay", r.blendOutDelay);
    r.blendColor = keys.Colour("darkensurface.blendColor", r.blendColor);
  }
  return resolved;
}
