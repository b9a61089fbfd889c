// The readers of the combo box, list, meter, scroll, spin, rich edit, date,
// colour table, knob and menu templates.
#include "skin/core/templates/TemplateReaders.h"
#include "skin/core/templates/TemplateReading.h"
#include "skin/core/templates/tagsRVCBTemplate.h"
#include "skin/core/templates/tagsRVDTCTemplate.h"
#include "skin/core/templates/tagsRVFTCTemplate.h"
#include "skin/core/templates/tagsRVKTemplate.h"
#include "skin/core/templates/tagsRVLTemplate.h"
#include "skin/core/templates/tagsRVMTemplate.h"
#include "skin/core/templates/tagsRVPMTemplate.h"
#include "skin/core/templates/tagsRVRETemplate.h"
#include "skin/core/templates/tagsRVSBTemplate.h"
#include "skin/core/templates/tagsRVSPTemplate.h"

namespace {

// The fallback for "menuAlign" is this constant and not the record's current value, so an
// alignment copied from a base template does not carry over to a section without the key.
constexpr DWORD kMenuAlignDefault = 1;  // RVCB_MENUALIGN_BUTTONBOTTOMRIGHT
// The length limit handed to keys.Text for "menuBreakString"; FindNamedTemplate passes the same
// number for template names.
constexpr size_t kMaxTextValue = 511;

}  // namespace

// Fills the record in layers: images, the base template, then this section's own keys. Nearly
// every key passes the field's current value as its fallback, so what the base supplied stays
// unless this section names something else. The result turns false for a base or a "menuTemplate"
// that cannot be resolved, yet reading goes on to the end and the record is still filled.
bool ReadComboBoxTemplate(CRVIniFileReader* reader, const char* section, tagsRVCBTemplate* record,
                          CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVCBTemplate& r = *record;
  r.standardDib = entry->GetDIBByKey(section, "standardComboBoxDib", "dibStandard");
  r.pressedDib = entry->GetDIBByKey(section, "pressedComboBoxDib", "dibPressed");
  r.disabledDib = entry->GetDIBByKey(section, "disabledComboBoxDib", "dibDisabled");
  r.hiliteDib = entry->GetDIBByKey(section, "hiliteComboBoxDib", "dibHilite");
  // The base is assigned over the record, so it has to come before the keys below; run later, it
  // would overwrite the section's own values. The flag is not const because the menu lookup
  // further down can still clear it.
  bool resolved = CopyBaseTemplate(keys, *entry, r);
  // The base's options are the fallback, so a section without options of its own keeps the gates
  // that its base opened.
  r.options = keys.Options(r.options);
  r.flags = keys.Flags("comboBoxFlags", r.flags);
  // Both keys write the same field. "flags" is read second with the first result as its fallback,
  // so it wins when a section has both, and "comboBoxFlags" counts only without it.
  r.flags = keys.Flags("flags", r.flags);
  r.buttonFlags = keys.Flags("buttonFlags", r.buttonFlags);
  r.buttonXFlags = keys.Flags("buttonXFlags", r.buttonXFlags);
  r.style = keys.Flags("style", r.style);
  keys.Rect("comboDIB.placement", r.comboPlacement);
  keys.Rect("buttonDIB.placement", r.buttonPlacement);
  // From here each bit decides whether a group of keys is looked at; a key whose bit is clear is
  // ignored even if the section has it. With options 0xA0, that is 0x80 and 0x20, the background
  // and text colours are read, but "font" (0x100) is not.
  const DWORD o = r.options;
  if (o & 0x8000) r.leftPixels = keys.Int("leftPixels", r.leftPixels);
  if (o & 0x20) {
    r.backgroundColor = keys.Colour("backgroundColor", r.backgroundColor);
    r.backgroundSelectedColor = keys.Colour("backgroundSelectedColor", r.backgroundSelectedColor);
  }
  if (o & 0x80) {
    r.textColor = keys.Colour("textColor", r.textColor);
    r.selectedTextColor = keys.Colour("selectedTextColor", r.selectedTextColor);
    r.disabledTextColor = keys.Colour("disabledTextColor", r.disabledTextColor);
  }
  if (o & 0x4000) {
    // The position of a name is the index into buttonTextColors, so reordering this list would
    // move colours to other button states.
    const char* const names[5] = {"buttonTextColor", "buttonPressedColor", "buttonMouseOverColor",
                                  "buttonHighlightColor", "buttonDisabledColor"};
    for (int i = 0; i < 5; ++i) r.buttonTextColors[i] = keys.Colour(names[i], r.buttonTextColors[i]);
  }
  if (o & 0x10000) {
    keys.Rect("buttonTextOffset", r.buttonTextOffset);
    r.buttonTextFormat = keys.Flags("buttonTextFormat", r.buttonTextFormat);
  }
  if (o & 0x100) keys.Font("font", r.font);
  if (o & 0x200) keys.Rect("comboDisabledDIB.placement", r.comboDisabledPlacement);
  if (o & 0x400) keys.Rect("comboMouseOverDIB.placement", r.comboMouseOverPlacement);
  if (o & 0x2000) {
    // The custom combo's parts are optional: a name not found changes nothing.
    bool found = true;
    if (keys.Has("custom.template"))
      if (tagsRVTemplate* button = FindNamedTemplate(keys, *entry, "custom.template", found)) r.customButton = button;
    if (keys.Has("custom.edit"))
      if (tagsRVTemplate* edit = FindNamedTemplate(keys, *entry, "custom.edit", found)) r.customEdit = edit;
    // The background image is fetched only when Generic reports success; otherwise the record
    // keeps the image it had.
    if (keys.Generic("custom.background", r.customBackground))
      r.customBackgroundDib = entry->GetDIBByKey(section, "customBkgComboBoxDib", "dibStandard");
  }
  if (o & 0x20000) r.menuBreakString = keys.Text("menuBreakString", kMaxTextValue);
  if ((o & 0x40000) && keys.Has("menuTemplate")) {
    bool found = true;
    // The menu record is copied by value, unlike the custom button and edit, which stay pointers
    // to the entry's records. A name that leads to a template of another class counts as not found
    // here and makes the result false.
    if (const tagsRVMTemplate* menu = FindNamedRecord<tagsRVMTemplate>(keys, *entry, "menuTemplate", found))
      r.menu = *menu;
    else
      resolved = false;
  }
  // The three menu keys below stand outside the option gates and are read for each combo box
  // section.
  r.menuAlign = keys.Flags("menuAlign", kMenuAlignDefault);
  r.menuPopupFlagsToAdd = keys.Flags("menuPopupFlagsToAdd", r.menuPopupFlagsToAdd);
  r.menuPopupFlagsToRemove = keys.Flags("menuPopupFlagsToRemove", r.menuPopupFlagsToRemove);
  return resolved;
}

// The record ends up pointing at scroll bar records that belong to the cache entry; nothing is
// copied for them, so those records must outlive this one.
bool ReadListBoxTemplate(CRVIniFileReader* reader, const char* section, tagsRVLTemplate* record,
                         CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVLTemplate& r = *record;
  bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  r.flags = keys.Flags("flags", r.flags);
  const DWORD o = r.options;
  if (o & 0x20) keys.Font("font", r.font);
  if (o & 0x100) r.itemHeight = keys.Int("itemHeight", r.itemHeight);
  if (o & 0x10) {
    r.textColor = keys.Colour("textColor", r.textColor);
    r.selectedTextColor = keys.Colour("selectedTextColor", r.selectedTextColor);
    r.backgroundColor = keys.Colour("backgroundColor", r.backgroundColor);
    r.backgroundSelectedColor = keys.Colour("backgroundSelectedColor", r.backgroundSelectedColor);
  }
  // A scroll bar of the wrong orientation is not taken; only a missing one
  // leaves the template unresolved.
  auto scrollBar = [&](const char* key, DWORD orientation, tagsRVSBTemplate*& target) {
    // Without the key the target is left alone, so a scroll bar inherited from the base stays in
    // use.
    if (!keys.Has(key)) return;
    bool found = true;
    tagsRVSBTemplate* bar = FindNamedRecord<tagsRVSBTemplate>(keys, *entry, key, found);
    if (!found) {
      // A name that cannot be resolved also drops an inherited scroll bar, so the list never keeps
      // the base's bar in place of the one its own section asked for.
      target = nullptr;
      resolved = false;
      return;
    }
    // This too replaces an inherited bar. A bar whose flags hold only RVSB_FLAG_VERTICAL, named
    // under "hScrollBar.template", gives null while the result stays true.
    target = (bar->flags & orientation) ? bar : nullptr;
  };
  // Two conditions must hold for each bar: option 0x40 and the matching list flag. The flags were
  // read above, so they already combine the base's value with this section's.
  if ((o & 0x40) && (r.flags & RVL_FLG_RV_VSCROLLBAR)) scrollBar("vScrollBar.template", RVSB_FLAG_VERTICAL, r.vScrollBar);
  if ((o & 0x40) && (r.flags & RVL_FLG_RV_HSCROLLBAR))
    scrollBar("hScrollBar.template", RVSB_FLAG_HORIZONTAL, r.hScrollBar);
  return resolved;
}

// The base is the only template this reader refers to, so its lookup alone settles the result.
bool ReadPeakMeterTemplate(CRVIniFileReader* reader, const char* section, tagsRVPMTemplate* record,
                           CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVPMTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundPeakmeterDib", "dibStandard");
  r.ledDib = entry->GetDIBByKey(section, "ledPeakmeterDib", "dibPressed");
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  r.flags = keys.Flags("flags", r.flags);
  keys.Rect("placement", r.placement);
  // Zero doubles as "not given": a missing key and "range" set to 0 both keep the current range,
  // so a section cannot reset an inherited range to zero.
  if (const int range = keys.Int("range", 0)) r.range = static_cast<float>(range);
  const DWORD o = r.options;
  // The older generic keys and the newer structure have separate gates and separate fields, so a
  // section with options 0x18 fills both.
  if (o & 0x8) ReadGenericOffsetAndType(keys, r);
  if (o & 0x10) keys.Generic("genericStruct", r.genericOptions);
  if (o & 0x40) {
    r.maxColor = keys.Colour("maxColor", r.maxColor);
    // The value is narrowed from int to SHORT, so thickness and gap must lie between -32768 and
    // 32767; 40000 would be stored as -25536.
    r.maxThickness = static_cast<SHORT>(keys.Int("maxThickness", r.maxThickness));
    r.maxGap = static_cast<SHORT>(keys.Int("maxGap", r.maxGap));
  }
  if (o & 0x100) keys.Rect("maxDeflate", r.maxDeflate);
  if (o & 0x200) {
    r.barCount = keys.Int("barCount", r.barCount);
    r.barThickness = keys.Int("barThickness", r.barThickness);
    r.barDistance = keys.Int("barDistance", r.barDistance);
    r.barOffset = keys.Int("barOffset", r.barOffset);
    r.barSeparationColor = keys.Colour("barSeparationColor", r.barSeparationColor);
  }
  if (o & 0x400) {
    r.headBuffer = keys.Int("headBuffer", r.headBuffer);
    r.highPos = keys.Int("highPos", r.highPos);
    r.lowPos = keys.Int("lowPos", r.lowPos);
    r.highLevel = keys.Int("highLevel", r.highLevel);
    r.lowLevel = keys.Int("lowLevel", r.lowLevel);
  }
  return resolved;
}

// Walks one table for the five parts of a scroll bar instead of repeating the keys per part. Each
// part's keys are its prefix plus a suffix, such as "buttonLess.template" and "buttonLess.offset".
bool ReadScrollBarTemplate(CRVIniFileReader* reader, const char* section, tagsRVSBTemplate* record,
                           CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVSBTemplate& r = *record;
  bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  // Here "flags" has a gate of its own; without option 0x8 the record keeps the flags it already
  // has. The list box reader tests these flags for the orientation of a bar.
  if (r.options & 0x8) r.flags = keys.Flags("flags", r.flags);
  // The row order must match the indexes of r.parts, since the loop uses one index for both. Both
  // static parts share gate 0x100, so options 0x120 reads "buttonLess", "staticLess" and
  // "staticMore" and skips the other two.
  struct PartKeys {
    const char* prefix;
    DWORD gate;
  } const parts[tagsRVSBTemplate::kPartCount] = {
      {"buttonLess", 0x20}, {"buttonMore", 0x40}, {"faderScroll", 0x80}, {"staticLess", 0x100}, {"staticMore", 0x100}};
  for (int i = 0; i < tagsRVSBTemplate::kPartCount; ++i) {
    if (!(r.options & parts[i].gate)) continue;
    tagsRVSBPart& part = r.parts[i];
    const std::string p = parts[i].prefix;
    if (keys.Has(p + ".template")) {
      bool found = true;
      // The pointer is assigned whether or not the lookup succeeds, so an unknown name leaves the
      // part without a record, even if the base had supplied one. Offset and styles are read all
      // the same.
      part.record = FindNamedTemplate(keys, *entry, p + ".template", found);
      if (!found) resolved = false;
    }
    keys.Rect(p + ".offset", part.offset);
    part.style = keys.Flags(p + ".style", part.style);
    part.exStyle = keys.Flags(p + ".exstyle", part.exStyle);
  }
  return resolved;
}

// Per-state arrays hold six entries that alternate between the up and the down button: even
// indexes are up, odd ones down. The images, placements and borders below all follow this layout.
bool ReadSpinButtonTemplate(CRVIniFileReader* reader, const char* section, tagsRVSPTemplate* record,
                            CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVSPTemplate& r = *record;
  // Each row gives the key and the image name passed along with it. The rows run through default,
  // pressed and highlighted, up before down, and must stay in step with the indexes of r.dibs.
  const char* const images[6][2] = {{"defaultUpSpinButtonDib", "dibStandard"}, {"defaultDownSpinButtonDib", "dibStandard"},
                                    {"pressedUpSpinButtonDib", "dibPressed"},  {"pressedDownSpinButtonDib", "dibPressed"},
                                    {"highliteUpSpinButtonDib", "dibHilite"},  {"highliteDownSpinButtonDib", "dibHilite"}};
  for (int i = 0; i < 6; ++i) r.dibs[i] = entry->GetDIBByKey(section, images[i][0], images[i][1]);
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  // This class knows "options" only.
  r.options = keys.Flags("options", r.options);
  r.flags = keys.Flags("flags", r.flags);
  keys.Rect("correction", r.correction);
  if (r.options & 0x20) {
    RECT v{0, 0, 0, 0};
    // One rectangle serves the up button in all three states, so "placementUp" lands in entries 0,
    // 2 and 4 and "placementDown" in 1, 3 and 5. The shared variable is copied only after a
    // successful read, so a missing key leaves the entries of its button alone.
    if (keys.Rect("placementUp", v)) r.placements[0] = r.placements[2] = r.placements[4] = v;
    if (keys.Rect("placementDown", v)) r.placements[1] = r.placements[3] = r.placements[5] = v;
    if (keys.Rect("bordersUp", v)) r.borders[0] = r.borders[2] = r.borders[4] = v;
    if (keys.Rect("bordersDown", v)) r.borders[1] = r.borders[3] = r.borders[5] = v;
  }
  return resolved;
}

bool ReadRichEditTemplate(CRVIniFileReader* reader, const char* section, tagsRVRETemplate* record,
                          CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVRETemplate& r = *record;
  bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  if (r.options & 0x8) {
    r.flags = keys.Flags("flags", r.flags);
    keys.Size("sizeScrollBars", r.scrollBarSize);
  }
  if (r.options & 0x80) r.backgroundColor = keys.Colour("colorBackground", r.backgroundColor);
  // Both bars share these steps. Unlike the list box reader, this one does not check the
  // orientation of the bar, and it reads the styles even when the template was not found.
  auto scrollBar = [&](const char* prefix, tagsRVREScrollBar& bar) {
    const std::string p = prefix;
    if (keys.Has(p + ".template")) {
      bool found = true;
      // The pointer becomes null when the name is unknown or belongs to a template that is no
      // scroll bar, which replaces a bar taken from the base.
      bar.scrollBar = FindNamedRecord<tagsRVSBTemplate>(keys, *entry, p + ".template", found);
      if (!found) resolved = false;
    }
    bar.style = keys.Flags(p + ".style", bar.style);
    bar.exStyle = keys.Flags(p + ".exstyle", bar.exStyle);
  };
  if (r.options & 0x20) scrollBar("scrollBarH", r.scrollBarH);
  if (r.options & 0x40) scrollBar("scrollBarV", r.scrollBarV);
  return resolved;
}

bool ReadDateTimeTemplate(CRVIniFileReader* reader, const char* section, tagsRVDTCTemplate* record,
                          CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVDTCTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundDateTimeDib", "dibStandard");
  bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  if (r.options & 0x8) {
    r.flags = keys.Flags("flags", r.flags);
    // Both pairs must deduce to the same type, or the braced list does not compile; a further
    // entry therefore needs a target of the same pointer type.
    for (auto [key, target] : {std::pair{"dropdown.template", &r.dropDown}, std::pair{"spin.template", &r.spin}}) {
      if (!keys.Has(key)) continue;
      bool found = true;
      // Any template class is accepted here. If the lookup fails, the target keeps its earlier
      // value, so a drop-down inherited from the base survives although the result becomes false.
      if (tagsRVTemplate* named = FindNamedTemplate(keys, *entry, key, found))
        *target = named;
      else
        resolved = false;
    }
  }
  if (r.options & 0x10) keys.Font("font", r.font);
  if (r.options & 0x20) keys.Generic("background", r.background);
  if (r.options & 0x40) keys.Rect("nonclientedge", r.nonClientEdge);
  return resolved;
}

// A false result comes only from the precondition check; the outcome of the base copy is not
// passed on.
bool ReadColorTableTemplate(CRVIniFileReader* reader, const char* section, tagsRVFTCTemplate* record,
                            CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVFTCTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundFarbTafelDib", "dibStandard");
  CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  if (r.options & 0x8) {
    keys.Rect("placement", r.placement);
    r.flags = keys.Flags("flags", r.flags);
  }
  // A base not found at creation is never applied later.
  return true;
}

bool ReadKnobTemplate(CRVIniFileReader* reader, const char* section, tagsRVKTemplate* record,
                      CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVKTemplate& r = *record;
  r.backgroundDib = entry->GetDIBByKey(section, "backgroundKnobDib", "dibStandard");
  r.positionIndicatorDib = entry->GetDIBByKey(section, "postionIndicatorDib", "dibStandard");
  // These are set before the base is copied, so the presets of a base that is found replace 100, 0
  // and 50. No key in this reader changes them.
  r.presets[0] = 100;
  r.presets[1] = 0;
  r.presets[2] = 50;
  const bool resolved = CopyBaseTemplate(keys, *entry, r);
  r.options = keys.Options(r.options);
  // The gates are independent of each other, so the order of the tests below has no effect on the
  // result.
  const DWORD o = r.options;
  if (o & 0x8) {
    r.flags = keys.Flags("flags", r.flags);
    keys.Rect("placement", r.placement);
  }
  if (o & 0x40) keys.Rect("PostionIndicatorDibPlacement", r.indicatorPlacement);
  if (o & 0x100) keys.Point("pivotPoint", r.pivotPoint);
  if (o & 0x80) keys.Rect("knobDibPlacement", r.knobPlacement);
  if (o & 0x10) {
    r.penColor = keys.Colour("colorPen", r.penColor);
    r.defaultColor = keys.Colour("colorDefault", r.defaultColor);
  }
  if (o & 0x20) r.needleReduction = keys.Int("needleReduction", r.needleReduction);
  return resolved;
}

// Takes no base template and has no gates, so every key is tried for every section, and the result
// is true once the precondition holds. The combo box reader copies a record filled this way as its
// own menu.
bool ReadMenuTemplate(CRVIniFileReader* reader, const char* section, tagsRVMTemplate* record,
                      CRVControlTemplateCacheEntry* entry) {
  if (!CanReadTemplate(reader, section, record, entry)) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVMTemplate& r = *record;
  // The value is only stored; unlike in the readers above, it does not decide which of the keys
  // below are read.
  r.options = keys.Flags("options", r.options);
  keys.Rect("ItemMargins", r.itemMargins);
  r.textHeight = keys.Int("TextHeight", r.textHeight);
  r.selTextHeight = keys.Int("SelTextHeight", r.selTextHeight);
  r.textColor = keys.Colour("TextColor", r.textColor);
  r.selTextColor = keys.Colour("SelTextColor", r.selTextColor);
  r.bkgColor = keys.Colour("BkgColor", r.bkgColor);
  r.selBkgColor = keys.Colour("SelBkgColor", r.selBkgColor);
  r.headColor = keys.Colour("HeadColor", r.headColor);
  r.headTextColor = keys.Colour("HeadTextColor", r.headTextColor);
  r.headULColor = keys.Colour("HeadULColor", r.headULColor);
  r.defaultItemColor = keys.Colour("DefaultItemColor", r.defaultItemColor);
  r.selDefaultItemColor = keys.Colour("SelDefaultItemColor", r.selDefaultItemColor);
  keys.Font("font", r.font);
  keys.Font("fontSelected", r.fontSelected);
  keys.Font("fontHeadline", r.fontHeadline);
  keys.Font("fontDefault", r.fontDefault);
  return true;
}
