/*
 * Keeps drawing objects in one process-wide table and turns handles into pointers. Add takes
 * ownership and issues a number, the typed Find functions look that number up and check its kind,
 * and Remove destroys the object. One mutex guards the map, but only during the lookup or change
 * itself, so a returned pointer stays valid only until its handle is removed. The stock objects
 * are built on the first call to Stock and live in the same table.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"

#include <cstdio>

namespace lumira::gdi {

FontObject::FontObject() : GdiObject(ObjectKind::Font) {}
// Defined here because destroying the unique_ptr to FontFace needs the complete type, which the
// header only forward-declares.
FontObject::~FontObject() = default;

GdiObjectTable& GdiObjectTable::Instance() {
  // Never destroyed: objects still alive at exit (a cached cursor) own other
  // objects and delete them from their destructors, which must not run
  // while the table itself is being torn down.
  static GdiObjectTable* table = new GdiObjectTable;
  return *table;
}

HGDIOBJ GdiObjectTable::Add(std::unique_ptr<GdiObject> object) {
  if (!object) return nullptr;
  std::lock_guard lock(mutex_);
  const uintptr_t id = next_;
  // Ids run 0x10000, 0x10004, 0x10008 and are not handed out again after removal, so a stale
  // handle does not come to mean a newer object.
  next_ += 4;
  objects_.emplace(id, std::move(object));
  return reinterpret_cast<HGDIOBJ>(id);
}

GdiObject* GdiObjectTable::Find(HGDIOBJ handle) {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
  return it == objects_.end() ? nullptr : it->second.get();
}

bool GdiObjectTable::Remove(HGDIOBJ handle) {
  // Declared outside the locked block so that the object is destroyed after the mutex is released.
  // An icon's destructor deletes further handles, and locking this non-recursive mutex again on
  // the same thread would deadlock.
  std::unique_ptr<GdiObject> doomed;
  {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end()) return false;
    doomed = std::move(it->second);
    objects_.erase(it);
  }
  return true;
}

HGDIOBJ GdiObjectTable::Stock(int index) {
  // A separate once_flag is used because MakeStockObjects calls Add, which takes mutex_. Once it
  // is done stock_ no longer changes, so it is read without a lock.
  std::call_once(stockOnce_, [this] { MakeStockObjects(); });
  return index >= 0 && index < static_cast<int>(stock_.size()) ? stock_[index] : nullptr;
}

void GdiObjectTable::MakeStockObjects() {
  // Indexes that nothing below fills stay null, and Stock returns that null to its caller.
  std::vector<HGDIOBJ> made(kDefaultBitmap + 1, nullptr);
  auto brush = [&](int i, UINT style, COLORREF c) {
    auto b = std::make_unique<BrushObject>();
    b->style = style;
    b->color = c;
    b->stock = true;
    made[i] = Add(std::move(b));
  };
  auto pen = [&](int i, int style, COLORREF c) {
    auto p = std::make_unique<PenObject>();
    p->style = style;
    p->color = c;
    p->stock = true;
    made[i] = Add(std::move(p));
  };
  brush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
  brush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
  brush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
  brush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
  brush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
  brush(NULL_BRUSH, BS_NULL, 0);
  brush(DC_BRUSH, BS_SOLID, RGB(255, 255, 255));
  pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
  pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
  pen(NULL_PEN, PS_NULL, 0);
  pen(DC_PEN, PS_SOLID, RGB(0, 0, 0));
  auto font = [&](int i, const char* face, LONG height, BYTE pitch) {
    auto f = std::make_unique<FontObject>();
    // In a LOGFONT a negative height asks for a character height, a positive one for a cell
    // height.
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = FW_NORMAL;
    f->logFont.lfPitchAndFamily = pitch;
    snprintf(f->logFont.lfFaceName, LF_FACESIZE, "%s", face);
    f->stock = true;
    made[i] = Add(std::move(f));
  };
  font(OEM_FIXED_FONT, "Courier New", -13, FIXED_PITCH | FF_MODERN);
  font(ANSI_FIXED_FONT, "Courier New", -13, FIXED_PITCH | FF_MODERN);
  font(ANSI_VAR_FONT, "Arial", -11, VARIABLE_PITCH | FF_SWISS);
  font(SYSTEM_FONT, "Arial", -13, VARIABLE_PITCH | FF_SWISS);
  font(DEVICE_DEFAULT_FONT, "Arial", -13, VARIABLE_PITCH | FF_SWISS);
  font(SYSTEM_FIXED_FONT, "Courier New", -13, FIXED_PITCH | FF_MODERN);
  font(DEFAULT_GUI_FONT, "Tahoma", -11, VARIABLE_PITCH | FF_SWISS);
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->surface = Surface::Create(1, 1, 32);
  bitmap->monochrome = true;
  // Monochrome bitmaps are held as 32-bit pixels, so the single white pixel is written as a full
  // colour.
  bitmap->surface->SetPixel(0, 0, 0xFFFFFF);
  bitmap->stock = true;
  made[kDefaultBitmap] = Add(std::move(bitmap));
  stock_ = std::move(made);
}

BitmapObject* FindBitmap(HGDIOBJ h) { return GdiObjectTable::Instance().Find<BitmapObject>(h, ObjectKind::Bitmap); }
BrushObject* FindBrush(HGDIOBJ h) { return GdiObjectTable::Instance().Find<BrushObject>(h, ObjectKind::Brush); }
PenObject* FindPen(HGDIOBJ h) { return GdiObjectTable::Instance().Find<PenObject>(h, ObjectKind::Pen); }
FontObject* FindFont(HGDIOBJ h) { return GdiObjectTable::Instance().Find<FontObject>(h, ObjectKind::Font); }
RegionObject* FindRegion(HGDIOBJ h) { return GdiObjectTable::Instance().Find<RegionObject>(h, ObjectKind::Region); }
IconObject* FindIcon(HICON h) { return GdiObjectTable::Instance().Find<IconObject>(h, ObjectKind::Icon); }
DeviceContext* FindDC(HDC h) { return GdiObjectTable::Instance().Find<DeviceContext>(h, ObjectKind::DC); }

}  // namespace lumira::gdi
