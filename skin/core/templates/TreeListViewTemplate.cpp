/*
 * Turns a skin section into one tree-list record and hands it to the list box.
 * ApplyTreeListViewTemplate builds the record, ReadTreeListViewTemplate adds what needs the cache
 * entry (images and scroll templates), and ReadTreeListViewKeys reads the rest, with ReadGeometry
 * for the areas. The bits in appliedMask mark which groups were read. Order matters: the dynamic
 * scroll bit must be set before the keys are read, and the placement before the geometry.
 */
#include "skin/core/templates/TreeListViewTemplate.h"

#include <string>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVTemplateKeys.h"
#include "skin/core/templates/IRVTreeListViewTemplateTarget.h"
#include "skin/core/templates/TemplateReading.h"
#include "skin/core/templates/tagsRVTVTemplate.h"
#include "skin/render/SkinServices.h"

namespace {

constexpr DWORD RVTV_ENABLEKEYBOARD = 0x1000;
constexpr DWORD RVTV_VARIABLEITEMHEIGHT = 0x10000;
constexpr DWORD RVTV_MULTISELECT_MOUSE = 0x40000;
constexpr DWORD RVTV_DYNAMIC_WINCONTROLS = 0x100000;
constexpr DWORD RVTVX_CUSTOM_WINCONTROLS = 4;

bool IsZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// Converts the areas from image coordinates to coordinates relative to "offset". With offset 10,20
// a "treelist" of 15,30,115,230 becomes 5,10,105,210. Without "offset" nothing changes and the
// geometry bit stays clear.
void ReadGeometry(const CRVTemplateKeys& keys, tagsRVTVTemplate& r) {
  POINT offset{0, 0};
  if (!keys.Point("offset", offset)) return;
  // Only the size of the placement is used, so it must have been read before; 10,20,210,320 gives
  // 0,0,200,300.
  r.mainRect = RECT{0, 0, r.placement.right - r.placement.left, r.placement.bottom - r.placement.top};
  struct Area {
    const char* key;
    RECT* field;
  } const areas[] = {{"headctrl", &r.headCtrl},       {"vscroll", &r.vScroll},     {"faderup", &r.faderUp},
                     {"faderdown", &r.faderDown},     {"hscroll", &r.hScroll},     {"faderleft", &r.faderLeft},
                     {"faderright", &r.faderRight},   {"foregroundclip", &r.foregroundClip},
                     {"treelist", &r.treeList}};
  for (const Area& area : areas) {
    RECT value{0, 0, 0, 0};
    const bool present = keys.Rect(area.key, value);
    // A header area given as all zeros gets a width of 100, which carries it past the zero test
    // below. It is then shifted like the others: with offset 10,20 it becomes -10,-20,90,-20.
    if (present && IsZero(value) && area.field == &r.headCtrl) value = RECT{0, 0, 100, 0};
    // A missing area and one given as all zeros are treated alike: the field keeps its value.
    if (IsZero(value)) continue;
    *area.field = RECT{value.left - offset.x, value.top - offset.y, value.right - offset.x, value.bottom - offset.y};
  }
  // Provisional: the dynamic scroll step in ReadTreeListViewKeys takes this bit out again when
  // such templates are named.
  r.flagsToRemove |= RVTV_DYNAMIC_WINCONTROLS;
  r.appliedMask |= RVTVT_GEOMETRY;
}

}  // namespace

// Returns true in every case, even when the check stops it before the list box receives a record,
// so the result does not tell whether a template was applied.
bool ApplyTreeListViewTemplate(IRVTreeListViewTemplateTarget* listBox, CRVControlTemplateCacheEntry* entry,
                               const char* templateName) {
  if (!listBox || !entry || !templateName || !*templateName || !entry->GetReader() || !g_pRVStringAndIntTable)
    return true;
  // Both objects live only until this function returns, and the record merely points to the
  // background, so the target must not keep that pointer after ApplyTemplate.
  tagsRVGUIGenericOptions background;
  tagsRVTVTemplate record;
  record.background = &background;
  ReadTreeListViewTemplate(entry, templateName, &record);
  listBox->ApplyTemplate(record);
  return true;
}

bool ReadTreeListViewTemplate(CRVControlTemplateCacheEntry* entry, const char* section, tagsRVTVTemplate* record) {
  if (!entry || !record || !entry->GetReader() || !section) return false;
  tagsRVTVTemplate& r = *record;
  r.standardDib = entry->GetDIBByKey(section, "standardRVTLCViewDib", "dibStandard");
  r.pressedDib = entry->GetDIBByKey(section, "pressedRVTLCViewDib", "dibPressed");
  r.hiliteDib = entry->GetDIBByKey(section, "hiliteRVTLCViewDib", "dibHilite");
  r.parentButtonsDib = entry->GetDIBByKey(section, "parentButtonsRVTLCViewDib", "dibStandard");
  r.headerDib = entry->GetDIBByKey(section, "headerRVTLCViewDib", "dibStandard");
  const CRVTemplateKeys keys(entry->GetReader(), section);
  for (auto [key, target] : {std::pair{"DynamicHScroll.template", &r.dynamicHScroll},
                             std::pair{"DynamicVScroll.template", &r.dynamicVScroll}}) {
    if (!keys.Has(key)) continue;
    bool found = true;
    *target = FindNamedTemplate(keys, *entry, key, found);
    // The bit follows the presence of the key, not the success of the lookup: an unknown name
    // stores null and still switches to dynamic scrolling.
    r.appliedMask |= RVTVT_DYNAMICSCROLL;
  }
  ReadTreeListViewKeys(entry->GetReader(), section, record);
  return true;
}

// Adds to the record group by group, so masks set earlier by the caller are kept. It can run
// without a cache entry, in which case images and scroll templates are left to the caller.
bool ReadTreeListViewKeys(CRVIniFileReader* reader, const char* section, tagsRVTVTemplate* record) {
  if (!reader || !section || !record || !g_pRVStringAndIntTable) return false;
  const CRVTemplateKeys keys(reader, section);
  tagsRVTVTemplate& r = *record;

  r.flagsToAdd |= RVTV_ENABLEKEYBOARD | RVTV_MULTISELECT_MOUSE;
  r.flagsToRemove |= RVTV_VARIABLEITEMHEIGHT;
  r.flagsToRemove |= keys.Flags("flagsToRemove", 0);
  r.flagsToAdd |= keys.Flags("flagsToAdd", 0);
  r.appliedMask |= RVTVT_STYLEFLAGS;
  r.extendedFlagsToRemove |= keys.Flags("extendedFlagsToRemove", 0);
  r.extendedFlagsToAdd |= keys.Flags("extendedFlagsToAdd", 0);
  r.appliedMask |= RVTVT_EXTENDEDFLAGS;

  // This one key opens the whole group; a section with only "vFaderFlagsToAdd" has none of the
  // eight values read. The order of the names is the index into faderFlags.
  if (keys.Has("hFaderFlagsToAdd")) {
    const char* const faderKeys[8] = {"hFaderExFlagsToAdd", "hFaderExFlagsToRemove", "hFaderFlagsToAdd",
                                      "hFaderFlagsToRemove", "vFaderExFlagsToAdd", "vFaderExFlagsToRemove",
                                      "vFaderFlagsToAdd",   "vFaderFlagsToRemove"};
    for (int i = 0; i < 8; ++i) r.faderFlags[i] = keys.Flags(faderKeys[i], r.faderFlags[i]);
    r.appliedMask |= RVTVT_FADERFLAGS;
  }

  struct Colour {
    const char* key;
    COLORREF* field;
    // Selects the Rgba reader instead of Colour for the entry.
    bool rgba;
  } const colours[] = {{"textColor", &r.textColor, false},
                       {"backgroundColor", &r.backgroundColor, false},
                       {"cmtColor", &r.cmtColor, false},
                       {"selectedTextColor", &r.selectedTextColor, false},
                       {"selectedBkgColor", &r.selectedBkgColor, true},
                       {"selectedPassiveColor", &r.selectedPassiveColor, true},
                       {"alternativeTextColor", &r.alternativeTextColor, false},
                       {"alternativeBkgColor", &r.alternativeBkgColor, true},
                       {"lineColor", &r.lineColor, false},
                       {"frameColor", &r.frameColor, false},
                       {"frameShadowColor", &r.frameShadowColor, false},
                       {"selectedTextBkgColor", &r.selectedTextBkgColor, true},
                       {"dotFrameColor", &r.dotFrameColor, false},
                       {"inactiveTextColor", &r.inactiveTextColor, false}};
  for (const Colour& c : colours) {
    // Testing for the key first keeps the colour bit clear when a section names no colour at all.
    if (!keys.Has(c.key)) continue;
    *c.field = c.rgba ? keys.Rgba(c.key, *c.field) : keys.Colour(c.key, *c.field);
    r.appliedMask |= RVTVT_COLORS;
  }

  if (keys.Font("font", r.font)) r.appliedMask |= RVTVT_FONT;

  if (keys.Rect("placement", r.placement)) {
    // The background is optional. Its drawing modes are set before "generic" is read, because that
    // key is meant to have the last word.
    if (r.background) {
      tagsRVGUIGenericOptions& g = *r.background;
      g.borders = keys.RectOrZero("borders");
      g.left = RVDIB_IMG_TILEY;
      g.top = RVDIB_IMG_TILEX;
      g.right = RVDIB_IMG_TILEY;
      g.bottom = RVDIB_IMG_TILEX;
      g.center = RVDIB_IMG_STRETCH;
      keys.Generic("generic", g);
    }
    r.appliedMask |= RVTVT_PLACEMENT;
  }
  if (keys.Rect("placementParentClosed", r.placementParentClosed)) {
    r.placementParentOpened = keys.RectOrZero("placementParentOpened");
    r.appliedMask |= RVTVT_PARENTPLACEMENTS;
  }
  ReadGeometry(keys, r);
  if (keys.Size("minimumMainSize", r.minimumMainSize)) r.appliedMask |= RVTVT_MINIMUMSIZE;
  if (keys.Rect("headerPlacement", r.headerPlacement)) {
    r.headerBorders = keys.RectOrZero("headerBorders");
    // The fallback is a constant, so text flags already in the record do not survive a section
    // that has "headerPlacement" but no "headerTextFlags".
    r.headerTextFlags = keys.Flags("headerTextFlags", 0x8025);
    r.headerStates = keys.Int("headerStates", r.headerStates);
    r.headerMouseOverState = keys.Int("headerMouseOverState", r.headerMouseOverState);
    r.headerPressedState = keys.Int("headerPressedState", r.headerPressedState);
    r.appliedMask |= RVTVT_HEADER;
  }
  // Either key is enough; the other colour then keeps its current value.
  if (keys.Has("headerTextColor") || keys.Has("headerDividerColor")) {
    r.headerTextColor = keys.Colour("headerTextColor", r.headerTextColor);
    r.headerDividerColor = keys.Colour("headerDividerColor", r.headerDividerColor);
    r.appliedMask |= RVTVT_HEADERCOLORS;
  }
  if (keys.Font("headerFont", r.headerFont)) r.appliedMask |= RVTVT_HEADERFONT;

  if (r.appliedMask & RVTVT_DYNAMICSCROLL) {
    // Clears the removal that ReadGeometry may have requested, so the flag is not in both masks.
    r.flagsToRemove &= ~RVTV_DYNAMIC_WINCONTROLS;
    r.flagsToAdd |= RVTV_DYNAMIC_WINCONTROLS;
    r.extendedFlagsToRemove &= ~RVTVX_CUSTOM_WINCONTROLS;
    r.extendedFlagsToAdd |= RVTVX_CUSTOM_WINCONTROLS;
    // Dynamic bars take over the space of the fader buttons. With "faderup" at 0 to 16 and
    // "faderdown" at 84 to 100, the vertical bar runs from 0 to 100. The button areas are emptied
    // only afterwards, since their edges are needed here.
    r.vScroll.top = r.faderUp.top;
    r.vScroll.bottom = r.faderDown.bottom;
    r.hScroll.left = r.faderLeft.left;
    r.hScroll.right = r.faderRight.right;
    r.faderUp = r.faderDown = r.faderLeft = r.faderRight = RECT{0, 0, 0, 0};
  }
  if (keys.Point("foregroundCorners", r.foregroundCorners)) r.appliedMask |= RVTVT_FOREGROUNDCORNERS;
  if (keys.Size("bigIconSize", r.bigIconSize)) r.appliedMask |= RVTVT_BIGICONSIZE;
  r.itemHeight = keys.Int("itemHeight", r.itemHeight);
  // Zero means no height of its own, so the bit stays clear; the child indent below works the same
  // way.
  if (r.itemHeight != 0) r.appliedMask |= RVTVT_ITEMHEIGHT;
  r.childIndent = keys.Int("childIndent", r.childIndent);
  if (r.childIndent != 0) r.appliedMask |= RVTVT_CHILDINDENT;
  return true;
}
