#pragma once
// The drawing objects behind HGDIOBJ handles and the table that hands them out.
// GDI handles live in their own space, apart from kernel handles: a handle is
// an opaque number looked up here, so a stale or foreign handle is refused
// instead of being dereferenced.

#include <pixman.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace lumira::gdi {

class DeviceContext;
class FontFace;

enum class ObjectKind { Bitmap, Brush, Pen, Font, Region, DC, Icon };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;
  // DCs holding it selected; such an object is not deleted. Stock objects
  // are selected into the DCs of every thread that draws.
  std::atomic<int> selectedCount = 0;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
  std::unique_ptr<Surface> surface;
  std::unique_ptr<uint8_t[]> dibBits;  // a DIB section's caller-visible pixels
  bool monochrome = false;             // stored as black/white 32-bit pixels
  bool dibSection = false;
  BITMAPINFOHEADER dibHeader{};
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  std::unique_ptr<Surface> pattern;  // a copy of the pattern bitmap's pixels
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct FontObject : GdiObject {
  FontObject();
  ~FontObject() override;
  LOGFONT logFont{};
  std::unique_ptr<FontFace> face;  // opened on first use
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(ObjectKind::Region) { pixman_region32_init(&region); }
  ~RegionObject() override { pixman_region32_fini(&region); }
  pixman_region32_t region;
};

// An icon or cursor: its own bitmaps, the colour image (null for a
// monochrome icon, whose mask then holds the AND half above the XOR half)
// and the AND mask (black: opaque, white: transparent).
struct IconObject : GdiObject {
  IconObject() : GdiObject(ObjectKind::Icon) {}
  ~IconObject() override;
  bool isIcon = true;
  POINT hotspot{0, 0};
  HBITMAP color = nullptr;
  HBITMAP mask = nullptr;
  // The colour bitmap premultiplied by its alpha, made once with the icon
  // when it has alpha (icons never change): drawing blends it directly.
  HBITMAP premultiplied = nullptr;
};

// Owns every live object. Lookups check the kind, so a brush handle passed
// where a bitmap is expected is refused like a stale one.
class GdiObjectTable {
 public:
  static GdiObjectTable& Instance();

  HGDIOBJ Add(std::unique_ptr<GdiObject> object);
  GdiObject* Find(HGDIOBJ handle);
  template <typename T>
  T* Find(HGDIOBJ handle, ObjectKind kind) {
    GdiObject* o = Find(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
  }
  bool Remove(HGDIOBJ handle);
  // The stock objects, and at kDefaultBitmap the 1x1 monochrome bitmap that a
  // new memory DC starts with.
  HGDIOBJ Stock(int index);
  static constexpr int kDefaultBitmap = DC_PEN + 1;

 private:
  GdiObjectTable() = default;
  void MakeStockObjects();
  std::once_flag stockOnce_;
  std::mutex mutex_;
  std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> objects_;
  uintptr_t next_ = 0x10000;
  std::vector<HGDIOBJ> stock_;
};

BitmapObject* FindBitmap(HGDIOBJ h);
BrushObject* FindBrush(HGDIOBJ h);
PenObject* FindPen(HGDIOBJ h);
FontObject* FindFont(HGDIOBJ h);
RegionObject* FindRegion(HGDIOBJ h);
DeviceContext* FindDC(HDC h);
IconObject* FindIcon(HICON h);

// 0x00RRGGBB with alpha 0, as the platform's drawing functions store a colour.
inline uint32_t PixelFromColor(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline COLORREF ColorFromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

}  // namespace lumira::gdi
