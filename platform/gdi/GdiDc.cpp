// Device contexts, object selection and the DC's state.

#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDC.h"

using namespace lumira::gdi;

namespace {

GdiObjectTable& Table() { return GdiObjectTable::Instance(); }

// selectedCount is the number of DC states, current or saved, that hold the object; SelectObject
// and DeleteObject decide by it. A handle the table does not find is skipped, so a state slot
// without an object does no harm here.
void Retain(HGDIOBJ h) {
  if (GdiObject* o = Table().Find(h)) ++o->selectedCount;
}
void Release(HGDIOBJ h) {
  if (GdiObject* o = Table().Find(h)) --o->selectedCount;
}

// Counts one more holder for the four selectable objects of a state. Each copy of a state that is
// kept needs one call, matched by one ReleaseState when that copy is dropped; otherwise
// DeleteObject would refuse an object for good or remove one still in use.
void RetainState(const DCState& s) {
  Retain(s.bitmap);
  Retain(s.brush);
  Retain(s.pen);
  Retain(s.font);
}
void ReleaseState(const DCState& s) {
  Release(s.bitmap);
  Release(s.brush);
  Release(s.pen);
  Release(s.font);
}

// Common constructor behind the DC-creating functions here. The table takes ownership of the DC,
// and the returned handle is the way back to it through FindDC.
HDC NewDC(bool memory, bool information) {
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = memory;
  dc->information = information;
  dc->state.brush = GetStockObject(WHITE_BRUSH);
  dc->state.pen = GetStockObject(BLACK_PEN);
  dc->state.font = GetStockObject(SYSTEM_FONT);
  // Only memory DCs begin with a bitmap. GetDeviceCaps and SelectObject treat the other kinds
  // differently for that reason.
  if (memory) dc->state.bitmap = Table().Stock(GdiObjectTable::kDefaultBitmap);
  // Runs after the slots are filled, so that the release of this state in DeleteDC or RestoreDC
  // has a matching count.
  RetainState(dc->state);
  return static_cast<HDC>(Table().Add(std::move(dc)));
}

// Stores the new value and hands back the old one, which is what the DC setters return on success.
template <typename T>
T Swap(T& field, T value) {
  T old = field;
  field = value;
  return old;
}

}  // namespace

// The reference DC is only checked for existence: null is accepted, an unknown handle fails, and
// nothing is copied from it. The new DC starts with the default objects and bitmap.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !FindDC(hdc)) return nullptr;
  return NewDC(true, false);
}

// The display has no pixels of its own here; its DC answers questions and
// serves as the "compatible" reference for memory DCs and bitmaps.
HDC CreateIC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  // The driver name is compared without regard to case, so "display" works too; a null or
  // different name gives no DC.
  if (!driver || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  return NewDC(false, true);
}

// Gives the same information DC as CreateIC, so there is no pixel target behind it.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return CreateIC(driver, device, output, init);
}

namespace lumira::gdi {

// The DC takes over the sink and keeps it for its own lifetime. Once it is set, GetDeviceCaps asks
// the sink instead of answering with display values.
HDC CreateSinkDC(std::unique_ptr<PrinterSink> sink) {
  if (!sink) return nullptr;
  HDC hdc = NewDC(false, true);
  if (DeviceContext* dc = FindDC(hdc)) dc->printer = std::move(sink);
  return hdc;
}

// The DC still owns the result, so the pointer must not be kept beyond DeleteDC. Null means either
// an unknown DC or one without a sink.
PrinterSink* FindPrinterSink(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->printer.get() : nullptr;
}

}  // namespace lumira::gdi

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  // Counts are given back for the current state and for each saved one before the table drops the
  // DC, because the handles are read from the DC itself. Objects left selected can then be deleted
  // with DeleteObject.
  ReleaseState(dc->state);
  for (const DCState& s : dc->saved) ReleaseState(s);
  return Table().Remove(hdc) ? TRUE : FALSE;
}

// Puts the object in the slot that matches its kind and returns the previous occupant, which
// callers normally select back later. Null means failure and leaves the slots as they were.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = FindDC(hdc);
  GdiObject* o = Table().Find(object);
  if (!dc || !o) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (o->kind) {
    case ObjectKind::Bitmap: {
      // Only memory DCs draw into a selected bitmap; the other kinds refuse it.
      if (!dc->memory) return nullptr;
      // A bitmap lives in one memory DC at a time; the 1x1 bitmap every
      // new memory DC starts with is shared and always goes back in.
      if (o->selectedCount > 0 && !o->stock && object != dc->state.bitmap) return nullptr;
      slot = &dc->state.bitmap;
      break;
    }
    case ObjectKind::Brush: slot = &dc->state.brush; break;
    case ObjectKind::Pen: slot = &dc->state.pen; break;
    case ObjectKind::Font: slot = &dc->state.font; break;
    case ObjectKind::Region: {
      // A region has no slot in this function: it goes to the clip, and the result is the region
      // code cast to a handle. Callers must not treat that value as an object to select back.
      int r = SelectClipRgn(hdc, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    case ObjectKind::DC:
    case ObjectKind::Icon: return nullptr;
  }
  HGDIOBJ old = *slot;
  // The new object is counted before the old one is released. When both are the same handle, the
  // count goes from 1 to 2 and back to 1, never through 0.
  Retain(object);
  *slot = object;
  Release(old);
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = Table().Find(object);
  // DCs are turned away because DeleteDC must first release what they hold.
  if (!o || o->kind == ObjectKind::DC || o->kind == ObjectKind::Icon) return FALSE;
  // Deleting a stock object reports success but removes nothing, even while it is selected, since
  // this test comes before the count. Shared handles such as the system colour brushes stay valid
  // this way.
  if (o->stock) return TRUE;
  // The platform refuses to delete an object still selected into a DC.
  if (o->selectedCount > 0) return FALSE;
  return Table().Remove(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiObject* o = Table().Find(object);
  if (!o) return 0;
  switch (o->kind) {
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Pen: return OBJ_PEN;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Region: return OBJ_REGION;
    // Information, printer and surface DCs all report OBJ_DC; only the memory flag makes a
    // difference.
    case ObjectKind::DC: return static_cast<DeviceContext*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
    case ObjectKind::Icon: return 0;
  }
  return 0;
}

// Returns the number of bytes the description takes, or 0 on failure. The object's kind selects
// the structure.
int GetObject(HGDIOBJ object, int size, LPVOID out) {
  GdiObject* o = Table().Find(object);
  if (!o || size < 0) return 0;
  // With no output buffer the needed size is returned, so callers can ask first and allocate
  // afterwards. A buffer that is too small gets nothing at all, not a truncated structure.
  auto give = [&](const void* data, int n) {
    if (!out) return n;
    if (size < n) return 0;
    std::memcpy(out, data, n);
    return n;
  };
  switch (o->kind) {
    case ObjectKind::Bitmap: {
      auto* b = static_cast<BitmapObject*>(o);
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b->surface->Width();
      ds.dsBm.bmHeight = b->surface->Height();
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = b->monochrome ? 1 : b->surface->BitsPerPixel();
      // Rows are padded to 16 bits for monochrome bitmaps and to 32 bits for the rest. A width of
      // 17 gives (32 / 16) * 2 = 4 bytes in monochrome, and at 24 bits per pixel (439 / 32) * 4 =
      // 52 bytes.
      ds.dsBm.bmWidthBytes = b->monochrome ? ((ds.dsBm.bmWidth + 15) / 16) * 2
                                           : ((ds.dsBm.bmWidth * ds.dsBm.bmBitsPixel + 31) / 32) * 4;
      if (b->dibSection) {
        ds.dsBm.bmBits = b->dibBits.get();
        ds.dsBmih = b->dibHeader;
        // The full DIBSECTION is given only when the caller's size has room for it. A smaller size
        // falls through to the plain BITMAP, whose bmBits still points at the pixels owned by the
        // bitmap object.
        if (size >= static_cast<int>(sizeof(DIBSECTION))) return give(&ds, sizeof(DIBSECTION));
      }
      return give(&ds.dsBm, sizeof(BITMAP));
    }
    case ObjectKind::Brush: {
      auto* b = static_cast<BrushObject*>(o);
      LOGBRUSH lb{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
      return give(&lb, sizeof lb);
    }
    case ObjectKind::Pen: {
      auto* p = static_cast<PenObject*>(o);
      LOGPEN lp{static_cast<UINT>(p->style), {p->width, 0}, p->color};
      return give(&lp, sizeof lp);
    }
    case ObjectKind::Font: return give(&static_cast<FontObject*>(o)->logFont, sizeof(LOGFONT));
    default: return 0;
  }
}

HGDIOBJ GetStockObject(int index) { return Table().Stock(index); }

// Returns the new stack depth, counted from 1, which RestoreDC accepts as an absolute level. The
// saved copy holds its objects too, so they cannot be deleted even after others are selected.
int SaveDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  RetainState(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // With three saved states, -1 gives 3 and -3 gives 1. Both 0 and -4 fail: the first stays 0, and
  // the second becomes 0.
  const int target = saved < 0 ? depth + saved + 1 : saved;  // -1: the most recent
  if (target < 1 || target > depth) return FALSE;
  // States saved after the target are thrown away, so their counts go with them. Restoring level 1
  // of 3 drops levels 3 and 2 here.
  while (static_cast<int>(dc->saved.size()) > target) {
    ReleaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  ReleaseState(dc->state);
  // The saved entry already holds counts for its objects, and these pass to the current state with
  // it. Retaining again would leave the objects permanently selected.
  dc->state = std::move(dc->saved.back());
  dc->saved.pop_back();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  if (dc->printer) return dc->printer->Caps(index);
  // The target may be null, for example for an information DC; the size and depth answers then
  // fall back to a 1920 by 1080 display with 32 bits.
  Surface* s = dc->Target();
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return s ? s->Width() : 1920;
    case VERTRES: return s ? s->Height() : 1080;
    // Millimetres at 96 pixels per inch: 254 / 960 is 25.4 / 96 in whole numbers. 1920 pixels give
    // 508 mm; 1080 give 285, rounded down. This must stay in step with LOGPIXELSX and LOGPIXELSY.
    case HORZSIZE: return (s ? s->Width() : 1920) * 254 / 960;
    case VERTSIZE: return (s ? s->Height() : 1080) * 254 / 960;
    case BITSPIXEL: {
      BitmapObject* b = FindBitmap(dc->state.bitmap);
      // A monochrome bitmap is reported as 1 bit whatever depth its surface uses, as GetObject
      // does.
      if (dc->memory && b && b->monochrome) return 1;
      return s ? s->BitsPerPixel() : 32;
    }
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_STRETCHDIB;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    default: return 0;
  }
}

// The generated setters store any value unchecked and return the previous one. Fields that accept
// only certain values have handwritten setters below.
#define DC_FIELD_SETTER(Name, Type, field, fail)         \
  Type Name(HDC hdc, Type value) {                       \
    DeviceContext* dc = FindDC(hdc);                     \
    return dc ? Swap(dc->state.field, value) : (fail);   \
  }
#define DC_FIELD_GETTER(Name, Type, field, fail) \
  Type Name(HDC hdc) {                           \
    DeviceContext* dc = FindDC(hdc);             \
    return dc ? dc->state.field : (fail);        \
  }

DC_FIELD_SETTER(SetTextColor, COLORREF, textColor, CLR_INVALID)
DC_FIELD_GETTER(GetTextColor, COLORREF, textColor, CLR_INVALID)
DC_FIELD_SETTER(SetBkColor, COLORREF, bkColor, CLR_INVALID)
DC_FIELD_GETTER(GetBkColor, COLORREF, bkColor, CLR_INVALID)
DC_FIELD_GETTER(GetBkMode, int, bkMode, 0)
DC_FIELD_SETTER(SetTextAlign, UINT, textAlign, GDI_ERROR)
DC_FIELD_GETTER(GetTextAlign, UINT, textAlign, GDI_ERROR)
DC_FIELD_GETTER(GetStretchBltMode, int, stretchMode, 0)
DC_FIELD_GETTER(GetMapMode, int, mapMode, 0)
DC_FIELD_SETTER(SetDCBrushColor, COLORREF, dcBrushColor, CLR_INVALID)
DC_FIELD_SETTER(SetDCPenColor, COLORREF, dcPenColor, CLR_INVALID)

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  // 0 is free to mean failure, because both accepted modes are nonzero. A rejected mode leaves the
  // state unchanged.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return Swap(dc->state.bkMode, mode);
}

int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Swap(dc->state.stretchMode, mode);
}

int SetROP2(HDC hdc, int rop2) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return Swap(dc->state.rop2, rop2);
}

// Only MM_TEXT is offered: no caller scales its drawing.
int SetMapMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || mode != MM_TEXT) return 0;
  return Swap(dc->state.mapMode, mode);
}

int SetPolyFillMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  return Swap(dc->state.polyFillMode, mode);
}

namespace {
// Shared by the origin functions; the member pointer selects which point of the state is changed.
// With offset set, x and y are added to the current value instead of replacing it.
BOOL SetPoint(HDC hdc, POINT DCState::*field, int x, int y, LPPOINT previous, bool offset) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  // Must be copied out before the assignment below, as p refers to the state itself.
  if (previous) *previous = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}
BOOL GetPoint(HDC hdc, POINT DCState::*field, LPPOINT out) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}
}  // namespace

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return SetPoint(hdc, &DCState::brushOrg, x, y, previous, false);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT out) { return GetPoint(hdc, &DCState::brushOrg, out); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return SetPoint(hdc, &DCState::viewportOrg, x, y, previous, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out) { return GetPoint(hdc, &DCState::viewportOrg, out); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return SetPoint(hdc, &DCState::viewportOrg, dx, dy, previous, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return SetPoint(hdc, &DCState::windowOrg, x, y, previous, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out) { return GetPoint(hdc, &DCState::windowOrg, out); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return SetPoint(hdc, &DCState::windowOrg, dx, dy, previous, true);
}

namespace lumira::gdi {

// The DC keeps the bare pointer and takes no ownership, so the surface has to outlive its use
// through this DC. The origin can be moved later with SetSurfaceDCOrigin.
HDC CreateSurfaceDC(Surface* surface, POINT origin) {
  if (!surface) return nullptr;
  HDC hdc = NewDC(false, false);
  DeviceContext* dc = FindDC(hdc);
  dc->external = surface;
  dc->deviceOrigin = origin;
  return hdc;
}

void SetSurfaceDCOwner(HDC hdc, const char* owner) {
  if (DeviceContext* dc = FindDC(hdc)) dc->owner = owner ? owner : "";
}

BOOL SetSurfaceDCOrigin(HDC hdc, POINT origin) {
  DeviceContext* dc = FindDC(hdc);
  // Only DCs made by CreateSurfaceDC have an external surface; others are refused.
  if (!dc || !dc->external) return FALSE;
  dc->deviceOrigin = origin;
  return TRUE;
}

BOOL SetSurfaceDCVisibleRgn(HDC hdc, HRGN visible) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !dc->external) return FALSE;
  RegionObject* r = visible ? FindRegion(visible) : nullptr;
  // An unknown region fails before anything is changed, so the previous visible region survives. A
  // null handle is valid and removes the restriction.
  if (visible && !r) return FALSE;
  // hasVisible tells whether dc->visible is an initialised pixman region. It has to be finished
  // before it is initialised again, or its storage would leak.
  if (dc->hasVisible) pixman_region32_fini(&dc->visible);
  dc->hasVisible = r != nullptr;
  if (r) {
    pixman_region32_init(&dc->visible);
    // The DC gets its own copy, so the caller may change or delete the region afterwards.
    pixman_region32_copy(&dc->visible, &r->region);
  }
  return TRUE;
}

}  // namespace lumira::gdi
