// The readers of the button, static, colour frame, edit and fader templates.
#include <memory>

#include "skin/core/templates/TemplateReaders.h"
#include "skin/core/templates/TemplateReading.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVCOLFTemplate.h"
#include "skin/core/templates/tagsRVETemplate.h"
#include "skin/core/templates/tagsRVFTemplate.h"
#include "skin/core/templates/tagsRVSBTemplate.h"
#include "skin/core/templates/tagsRVSTemplate.h"
#include "skin/render/CRVMultipleTextFormat.h"

namespace {

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// "iconPlacement" with its image, "iconCount" (at least 1 once given).
template <class Record>
void ReadIconImage(const CRVTemplateKeys& keys, CRVControlTemplateCacheEntry& entry, Record& record) {
  if (keys.Rect("iconPlacement", record.iconPlacement))
    record.iconDib = entry.GetDIBByKey(keys.Section().c_str(), "iconStaticDib", "dibStandard");
  record.iconCount = keys.Int("iconCount", record.iconCount == 0 ? 1 : record.iconCount);
}

}  // namespace

bool ReadButtonTemplate(CRVIniFileReader* reader, const char* section, tagsRVBTemplate* record,
                        CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVBTemplate& r = *record;
  r.standardDib = entry->GetDIBByKey(section, "standardButtonDib", "dibStandard");
  r.pressedDib = entry->GetDIBByKey(section, "pressedButtonDib", "dibPressed");
  r.disabledDib = entry->GetDIBByKey(section, "disabledButtonDib", "dibDisabled");
  r.hiliteDib = entry->GetDIBByKey(section, "hiliteButtonDib", "dibHilite");
  r.secondDib = entry->GetDIBByKey(section, "secondButtonDib", "dibDisabled");
  r.thirdDib = entry->GetDIBByKey(section, "thirdButtonDib", "dibDisabled");
  bool resolved = CopyBaseTemplate(keys, *entry, r);

  r.options = keys.Options(r.options);
  r.flags = keys.Flags("flags", r.flags);
  r.extendedFlags = keys.Flags("extendedFlags", r.extendedFlags);
  if (keys.Rect("placement", r.placement)) r.hilitePlacement = r.placement;
  const DWORD o = r.options;
  if (o & 0x4000) keys.Rect("secondDibPlacement", r.secondPlacement);
  if (o & 0x8000) keys.Rect("thirdDibPlacement", r.thirdPlacement);
  if (o & 0x4) r.styleEx = keys.Flags("styleEx", r.styleEx);
  if (o & 0x10) ReadGenericOffsetAndType(keys, r);
  if (o & 0x20) keys.Generic("genericDrawing", r.genericOptions);
  if (o & 0x40) keys.Font("font", r.font);
  if (o & 0x800) {
    const char* const colours[4] = {"textColor", "pressedColor", "mouseOverColor", "hiliteColor"};
    for (int i = 0; i < 4; ++i) r.textColors[i] = keys.Colour(colours[i], r.textColors[i]);
    r.disabledColor = keys.Colour("disabledColor", r.disabledColor);
  }
  if (o & 0x80) keys.Rect("textOffset", r.textOffset);
  if (o & 0x800000) r.textFormat = keys.Flags("textFormat", r.textFormat);
  if (o & 0x100) keys.Size("minimumTextExtend", r.minTextExtent);
  if (o & 0x200) keys.Size("maximumTextExtend", r.maxTextExtent);
  if (o & 0x40000) {
    r.borderStyle.style = static_cast<unsigned short>(keys.Flags("borderStyle.style", r.borderStyle.style));
    r.borderStyle.thickness = static_cast<unsigned short>(keys.Int("borderStyle.nBorder", r.borderStyle.thickness));
    keys.Rect("borderStyle.borderRect", r.borderStyle.insets);
    r.borderStyle.penColor = keys.Colour("borderStyle.borderColor", r.borderStyle.penColor);
  }
  if (o & 0x10000) {
    r.markerDib = entry->GetDIBByKey(section, "markerButtonDib", "dibStandard");
    keys.Rect("markerPlacement", r.markerPlacement);
  }
  if (o & 0x80000) {
    r.markerColor = keys.Colour("markerColor", r.markerColor);
    keys.Rect("markerRect", r.markerRect);
    r.markerStyle = keys.Flags("markerStyle", r.markerStyle);
  }
  if (o & 0x100000) {
    r.disabledDIBIndex = static_cast<SHORT>(keys.Flags("disabledDIBIndex", static_cast<WORD>(r.disabledDIBIndex)));
    r.disabledCheckedDIBIndex =
        static_cast<SHORT>(keys.Flags("disabledCheckedDIBIndex", static_cast<WORD>(r.disabledCheckedDIBIndex)));
  }
  if (o & 0x200000) {
    r.animationDIBIndex = static_cast<SHORT>(keys.Flags("animationDIBIndex", static_cast<WORD>(r.animationDIBIndex)));
    r.animationHighlightDIBIndex = static_cast<SHORT>(
        keys.Flags("animationHighlightDIBIndex", static_cast<WORD>(r.animationHighlightDIBIndex)));
  }
  if (o & 0x1000000) {
    RECT type{0, 0, 0, 0};
    if (keys.Rect("animationType", type)) {
      r.animationType[0] = type.left;
      r.animationType[1] = type.top;
      r.animationType[2] = type.right;
      r.animationType[3] = type.bottom;
    }
  }
  if (o & 0x400000) r.handledKeys = keys.Flags("handledKeys", r.handledKeys);
  if (o & 0x2000000) {
    if (!r.multiFormat) r.multiFormat = std::make_unique<CRVMultipleTextFormat>();
    keys.MultiFormat("multiFormat", *r.multiFormat);
  }
  if (o & 0x4000000) ReadIconImage(keys, *entry, r);
  if (o & 0x10000000) r.iconIndex = keys.Int("iconIndex", r.iconIndex);
  if (o & 0x8000000) keys.Rect("iconOffset", r.iconOffset);
  if (o & 0x20000000) keys.IconAnimation(r.iconAnimation);
  return resolved;
}

bool ReadStaticTemplate(CRVIniFileReader* reader, const char* section, tagsRVSTemplate* record,
                        CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVSTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundStaticDib", "dibStandard");
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  r.flags = keys.Flags("flags", r.flags);
  r.textHeight = keys.Int("textHeight", r.textHeight);
  r.textColor = keys.Colour("textColor", r.textColor);
  keys.Rect("placement", r.placement);
  const DWORD o = r.options;
  if (o & 0x10) ReadGenericOffsetAndType(keys, r);
  if (o & 0x20) keys.Generic("genericStruct", r.genericOptions);
  if (o & 0x100) keys.Font("font", r.font);
  if (o & 0x80) r.backgroundColor = keys.Colour("backgroundColor", r.backgroundColor);
  if (o & 0x400) r.disabledColor = keys.Colour("disabledColor", r.disabledColor);
  if (o & 0x800) r.activeColor = keys.Colour("activeColor", r.activeColor);
  if (o & 0x200) keys.Rect("textOffset", r.textOffset);
  if (o & 0x2000) keys.Size("minimumTextExtend", r.minTextExtent);
  if (o & 0x4000) keys.Size("maximumTextExtend", r.maxTextExtent);
  if (o & 0x10000) ReadIconImage(keys, *entry, r);
  if (o & 0x80000) r.iconIndex = keys.Int("iconIndex", r.iconIndex);
  if (o & 0x20000) keys.Rect("iconOffset", r.iconOffset);
  if (o & 0x100000) keys.IconAnimation(r.iconAnimation);
  if (o & 0x40000) r.textFormat = keys.Flags("textFormat", r.textFormat);
  return resolved;
}

bool ReadColorFrameTemplate(CRVIniFileReader* reader, const char* section, tagsRVCOLFTemplate* record,
                            CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVCOLFTemplate& r = *record;
  r.frameDib = entry->GetDIBByKey(section, "graphicColorFrameDib", "dibStandard");
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  if (r.options & 0x8) {
    r.flags = keys.Flags("flags", r.flags);
    keys.Rect("placement", r.placement);
    keys.Rect("graphics.Placement", r.placement);
    keys.Rect("graphic.Placement", r.placement);
    if (!IsEmptyRect(r.placement)) r.flags |= RVCOLF_FLG_GRAPHIC;
  }
  if (r.options & 0x40) r.frameColor = keys.Colour("frameColor", r.frameColor);
  if (r.options & 0x80) r.backgroundColor = keys.Colour("backgroundColor", r.backgroundColor);
  if (r.options & 0x10) {
    keys.Rect("genericOffset", r.genericOffset);
    if (keys.Rect("graphics.Margins", r.genericOffset)) {
      r.frameMargins = r.genericOffset;
      r.options |= 0x1000;
    }
    r.flags |= RVCOLF_FLG_GENERICDRAWING;
  }
  if (r.options & 0x20) {
    keys.Generic("generic", r.genericOptions);
    RECT& s = r.genericOptions.source;
    s = RECT{0, 0, s.right - s.left, s.bottom - s.top};
    r.flags |= RVCOLF_FLG_GENERICDRAWING;
  }
  if (r.options & 0x200) {
    keys.Font("font", r.font);
    r.captionColor = keys.Colour("captionColor", r.captionColor);
  }
  if (r.options & 0x100) keys.Rect("textOffset", r.textOffset);
  if (r.options & 0x400) r.captionHeight = keys.Int("captionHeight", r.captionHeight);
  if (r.options & 0x800) r.textFormat = keys.Flags("textFormat", r.textFormat);
  if (r.options & 0x1000) keys.Rect("frameMargins", r.frameMargins);
  if (r.options & 0x4000) r.transparencyColor = keys.Colour("transparencyColor", r.transparencyColor);
  return resolved;
}

bool ReadEditTemplate(CRVIniFileReader* reader, const char* section, tagsRVETemplate* record,
                      CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVETemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundEditDib", "dibStandard");
  bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  r.flags = keys.Flags("flags", r.flags);
  r.extendedFlags = keys.Flags("extendedFlags", r.extendedFlags);
  const DWORD o = r.options;
  if (o & 0x20) {
    r.textColor = keys.Colour("textColor", r.textColor);
    r.backgroundColor = keys.Colour("backgroundColor", r.backgroundColor);
    r.dialogColor = keys.Colour("dialogColor", r.dialogColor);
  }
  if (o & 0x80) keys.Rect("border", r.border);
  if (o & 0x800) keys.Font("font", r.font);
  if (o & 0x100000) keys.Rect("nonClientEdge", r.nonClientEdge);
  if (o & 0x200000) {
    keys.Rect("framePlacement", r.framePlacement);
    if (keys.Rect("frameMargins", r.frameMargins)) {
      r.frameInner = RECT{0, 0, 0, 0};
      r.frameMarginsGiven = 1;
    }
    keys.Generic("background", r.background);
  }
  if (o & 0x10000) keys.Size("sizeScrollBars", r.scrollBarSize);
  auto scrollBar = [&](const char* prefix, tagsRVEScrollBar& bar) {
    const std::string p = prefix;
    keys.Rect(p + ".offset", bar.offset);
    if (keys.Has(p + ".template")) {
      bool found = true;
      bar.scrollBar = FindNamedRecord<tagsRVSBTemplate>(keys, *entry, p + ".template", found);
      if (!found) resolved = false;
    }
    bar.style = keys.Flags(p + ".style", bar.style);
    bar.exStyle = keys.Flags(p + ".exstyle", bar.exStyle);
  };
  if (o & 0x40000) scrollBar("scrollBarH", r.scrollBarH);
  if (o & 0x80000) scrollBar("scrollBarV", r.scrollBarV);
  if (o & 0x200) {
    r.levelDisplayColor = keys.Colour("levelDisplayColor", r.levelDisplayColor);
    r.levelBkgndColor = keys.Colour("levelBkgndColor", r.levelBkgndColor);
    r.levelOffset = static_cast<SHORT>(keys.Int("levelOffset", r.levelOffset));
    r.levelBarHeight = static_cast<SHORT>(keys.Int("levelBarHeight", r.levelBarHeight));
  }
  return resolved;
}

bool ReadFaderTemplate(CRVIniFileReader* reader, const char* section, tagsRVFTemplate* record,
                       CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVFTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundFaderDib", "dibStandard");
  r.backgroundDefaultDib = entry->GetDIBByKey(section, "backgroundDefaultFaderDib", "dibStandard");
  r.thumbDib = entry->GetDIBByKey(section, "thumbFaderDib", "dibPressed");
  r.thumbDefaultDib = entry->GetDIBByKey(section, "thumbDefaultFaderDib", "dibStandard");
  r.thumbDisabledDib = entry->GetDIBByKey(section, "thumbDisabledFaderDib", "dibDisabled");
  r.positionIndicatorDib = entry->GetDIBByKey(section, "postionIndicatorDib", "dibStandard");
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  r.flags = keys.Flags("flags", r.flags);
  const DWORD o = r.options;
  if (o & 0x10) ReadGenericOffsetAndType(keys, r);
  if (o & 0x20) keys.Generic("genericBackground", r.genericBackground);
  if (o & 0x4000) keys.Generic("genericThumb", r.genericThumb);
  if (o & 0x100) keys.Rect("backgroundDIB.placement", r.backgroundPlacement);
  if (o & 0x200) keys.Rect("backgroundDefaultDIB.placement", r.backgroundDefaultPlacement);
  if (o & 0x400) keys.Rect("thumbDIB.placement", r.thumbPlacement);
  if (o & 0x800) keys.Rect("thumbDIBDefault.placement", r.thumbDefaultPlacement);
  if (o & 0x1000) keys.Rect("thumbDIBDisabled.placement", r.thumbDisabledPlacement);
  if (o & 0x2000) keys.Rect("thumbMargins", r.thumbMargins);
  if (o & 0x8000) keys.Rect("postionIndicatorDib.placement", r.positionIndicatorPlacement);
  if (o & 0x10000) keys.Generic("genericIndicator", r.genericIndicator);
  return resolved;
}
