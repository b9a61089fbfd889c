// Image lists: each image kept as premultiplied 32-bit pixels, so that
// masks, colour keys and alpha all end up as one transparency.

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/DibTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

namespace {

// The images carry no size of their own, so each vector must hold exactly cx * cy pixels; whatever
// changes cx or cy has to drop the images too.
struct ImageListData {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF background = CLR_NONE;
  std::vector<std::vector<uint32_t>> images;  // cx * cy premultiplied BGRA pixels each, top row first
};

// Maps handles to lists. The mutex guards the map and the counter, not the contents of the lists.
struct Registry {
  std::mutex mutex;
  std::map<HIMAGELIST, std::shared_ptr<ImageListData>> lists;
  uintptr_t next = 0x7100000;
};

Registry& TheRegistry() {
  static auto* registry = new Registry();  // image lists live as long as the process
  return *registry;
}

// The lock covers just the lookup. The returned shared_ptr keeps the list alive for the caller
// even if ImageList_Destroy erases the entry meanwhile. An unknown handle gives null.
std::shared_ptr<ImageListData> Find(HIMAGELIST list) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.lists.find(list);
  return it == r.lists.end() ? nullptr : it->second;
}

// The bitmap's pixels as 32-bit BGRA, top row first; empty when unreadable.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap, int& width, int& height) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight == 0) return {};
  width = info.bmWidth;
  height = std::abs(info.bmHeight);
  // The product is taken in 64 bits so that it can't overflow before the check. The limit counts
  // pixels, not bytes: 8192 x 8192 just passes.
  if (static_cast<int64_t>(width) * height > 64 * 1024 * 1024) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // A negative height in a DIB header means top row first, the order in which the rest of this
  // code indexes pixels.
  BITMAPINFO request = Dib32Info(width, -height);
  HDC screen = GetDC(nullptr);
  const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &request, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (lines <= 0) return {};
  return pixels;
}

// Scales each channel by alpha, rounding down: 200 at alpha 128 becomes 200 * 128 / 255 = 100.
// Alpha 255 leaves the colour as it is, and alpha 0 gives a pixel that is zero throughout.
uint32_t Premultiplied(uint32_t bgr, uint32_t alpha) {
  const uint32_t b = (bgr & 0xFF) * alpha / 255, g = ((bgr >> 8) & 0xFF) * alpha / 255,
                 r = ((bgr >> 16) & 0xFF) * alpha / 255;
  return (alpha << 24) | (r << 16) | (g << 8) | b;
}

// Cuts `pixels` (width x height) into images; `transparent` says which pixels are clear.
template <class Clear>
int AddImages(ImageListData& list, const std::vector<uint32_t>& pixels, int width, int height, bool useAlpha,
              Clear transparent) {
  // A bitmap narrower than one image adds nothing and reports -1; a low one is accepted.
  if (list.cx <= 0 || list.cy <= 0 || width < list.cx) return -1;
  const int first = static_cast<int>(list.images.size());
  // Just whole images are cut: with cx 16 and width 50 they start at 0, 16 and 32, and the last
  // two columns are dropped.
  for (int left = 0; left + list.cx <= width; left += list.cx) {
    // Starts out all clear, so rows below the end of a bitmap lower than cy stay transparent.
    std::vector<uint32_t> image(static_cast<size_t>(list.cx) * static_cast<size_t>(list.cy), 0);
    for (int y = 0; y < std::min(list.cy, height); ++y)
      for (int x = 0; x < list.cx; ++x) {
        // This index is into the whole source bitmap, not the cut image, so that a caller's
        // predicate can look up a mask of the same dimensions with it.
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(left + x);
        const uint32_t p = pixels[at];
        uint32_t alpha = useAlpha ? p >> 24 : 255;
        if (transparent(at, p)) alpha = 0;
        image[static_cast<size_t>(y) * static_cast<size_t>(list.cx) + static_cast<size_t>(x)] =
            useAlpha && alpha ? ((p & 0xFF000000) | (p & 0x00FFFFFF)) : Premultiplied(p & 0xFFFFFF, alpha);
      }
    list.images.push_back(std::move(image));
  }
  return first;
}

// Bitmaps without transparency often read back with zero in every alpha byte. Taking that alpha at
// its word would make the whole image invisible, so one non-zero byte is needed before alpha is
// used.
bool HasAlpha(const std::vector<uint32_t>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
}

// A DIB section holding one image, for blitting.
HBITMAP MakeDib(const ImageListData& list, const std::vector<uint32_t>& image) {
  // The DIB takes the list's current size, and the copy below relies on the image having exactly
  // that many pixels. The caller owns the returned bitmap and must delete it.
  BITMAPINFO info = Dib32Info(list.cx, -list.cy);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib && bits) std::copy(image.begin(), image.end(), static_cast<uint32_t*>(bits));
  return dib;
}

}  // namespace

// The last parameter is ignored, since the vector grows by itself. The initial count is just a
// reservation, clamped so that a negative or huge value does no harm.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  auto data = std::make_shared<ImageListData>();
  data->cx = cx;
  data->cy = cy;
  data->flags = flags;
  data->images.reserve(static_cast<size_t>(std::clamp(initial, 0, 1024)));
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Handles are counter values, not pointers. A destroyed list's handle isn't handed out again, so
  // using it later finds nothing instead of some other list.
  auto handle = reinterpret_cast<HIMAGELIST>(r.next++);
  r.lists[handle] = std::move(data);
  return handle;
}

// Erasing drops the registry's reference; the pixels are freed once calls still holding the list
// have finished.
BOOL ImageList_Destroy(HIMAGELIST list) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.lists.erase(list) ? TRUE : FALSE;
}

// Adds one image or a whole strip and returns the index of the first one added, or -1 if the list
// is unknown or the bitmap can't be read.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  auto data = Find(list);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = data ? PixelsOf(image, width, height) : std::vector<uint32_t>{};
  if (pixels.empty()) return -1;
  int maskWidth = 0, maskHeight = 0;
  const std::vector<uint32_t> maskPixels =
      (mask && (data->flags & ILC_MASK)) ? PixelsOf(mask, maskWidth, maskHeight) : std::vector<uint32_t>{};
  // The mask is looked up with an index into the colour pixels, so it has to match in both
  // dimensions; otherwise it is ignored.
  const bool masked = !maskPixels.empty() && maskWidth == width && maskHeight == height;
  // A usable mask takes precedence over alpha: its non-black pixels are clear and the others fully
  // opaque.
  const bool alpha = !masked && HasAlpha(pixels);
  return AddImages(*data, pixels, width, height, alpha, [&](size_t at, uint32_t) {
    return masked && (maskPixels[at] & 0xFFFFFF) != 0;
  });
}

// Pixels equal to the key become clear and the others opaque, whatever their alpha byte says. For
// example, maskColour 0x008000FF (red 255, blue 128) is compared as 0x00FF0080.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
  auto data = Find(list);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = data ? PixelsOf(image, width, height) : std::vector<uint32_t>{};
  if (pixels.empty()) return -1;
  // COLORREF is 0x00BBGGRR; the pixels are 0xAARRGGBB.
  const uint32_t key = ((maskColour & 0xFF) << 16) | (maskColour & 0xFF00) | ((maskColour >> 16) & 0xFF);
  return AddImages(*data, pixels, width, height, false, [&](size_t, uint32_t p) { return (p & 0xFFFFFF) == key; });
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  auto data = Find(list);
  ICONINFO info{};
  // GetIconInfo creates new bitmaps that belong to the caller, so both are deleted below, before
  // the first return that follows.
  if (!data || !icon || !GetIconInfo(icon, &info)) return -1;
  int width = 0, height = 0, maskWidth = 0, maskHeight = 0;
  std::vector<uint32_t> pixels = info.hbmColor ? PixelsOf(info.hbmColor, width, height) : std::vector<uint32_t>{};
  const std::vector<uint32_t> mask = info.hbmMask ? PixelsOf(info.hbmMask, maskWidth, maskHeight) : std::vector<uint32_t>{};
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  // An icon without a colour bitmap also ends here.
  if (pixels.empty()) return -1;
  // An icon of another size is taken at the list's size.
  ImageListData single{data->cx, data->cy, data->flags, CLR_NONE, {}};
  std::vector<uint32_t> fitted(static_cast<size_t>(data->cx) * static_cast<size_t>(data->cy));
  std::vector<uint32_t> fittedMask(fitted.size(), 0);
  const bool alpha = HasAlpha(pixels);
  // The mask may be taller than the colour bitmap, because sampling stays within the first
  // `height` rows. Equal widths are needed, as one index serves both.
  const bool masked = !alpha && maskWidth == width && maskHeight >= height;
  for (int y = 0; y < data->cy; ++y)
    for (int x = 0; x < data->cx; ++x) {
      // Nearest pixel sampling with rounding down: going from 32 wide to 16, column 5 reads column
      // 10.
      const size_t from = static_cast<size_t>(y * height / data->cy) * static_cast<size_t>(width) +
                          static_cast<size_t>(x * width / data->cx);
      const size_t to = static_cast<size_t>(y) * static_cast<size_t>(data->cx) + static_cast<size_t>(x);
      fitted[to] = pixels[from];
      if (masked) fittedMask[to] = mask[from];
    }
  if (AddImages(single, fitted, data->cx, data->cy, alpha,
                [&](size_t at, uint32_t) { return masked && (fittedMask[at] & 0xFFFFFF) != 0; }) < 0)
    return -1;
  // An index outside the list, such as -1, appends; the return value tells where the image ended
  // up.
  if (index < 0 || index >= static_cast<int>(data->images.size())) {
    data->images.push_back(std::move(single.images.front()));
    return static_cast<int>(data->images.size()) - 1;
  }
  data->images[static_cast<size_t>(index)] = std::move(single.images.front());
  return index;
}

// Index -1 empties the list. Removing a single image moves those after it down by one, so indices
// kept by callers shift.
BOOL ImageList_Remove(HIMAGELIST list, int index) {
  auto data = Find(list);
  if (!data) return FALSE;
  if (index == -1) {
    data->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(data->images.size())) return FALSE;
  data->images.erase(data->images.begin() + index);
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  auto data = Find(list);
  return data ? static_cast<int>(data->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  auto data = Find(list);
  if (!data) return FALSE;
  if (cx) *cx = data->cx;
  if (cy) *cy = data->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  auto data = Find(list);
  if (!data || cx <= 0 || cy <= 0) return FALSE;
  data->cx = cx;
  data->cy = cy;
  // The stored pixels were cut for the old size and would no longer fit the bitmaps built from cx
  // and cy.
  data->images.clear();
  return TRUE;
}

// Returns the previous colour. The new one takes effect at draw time; the stored images are not
// touched.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
  auto data = Find(list);
  if (!data) return CLR_NONE;
  const COLORREF old = data->background;
  data->background = colour;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  auto data = Find(list);
  return data ? data->background : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  // Zero width and height stand for the list's own size, and CLR_DEFAULT for its background
  // colour.
  return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
  IMAGELISTDRAWPARAMS params{};
  params.cbSize = sizeof params;
  params.himl = list;
  params.i = index;
  params.hdcDst = hdc;
  params.x = x, params.y = y, params.cx = dx, params.cy = dy;
  params.rgbBk = background;
  params.rgbFg = foreground;
  params.fStyle = style;
  params.dwRop = SRCCOPY;
  return ImageList_DrawIndirect(&params);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* params) {
  if (!params) return FALSE;
  auto data = Find(params->himl);
  if (!data || params->i < 0 || params->i >= static_cast<int>(data->images.size())) return FALSE;
  const bool scale = (params->fState & ILS_SCALE) != 0;
  // Without ILS_SCALE the requested size can only crop; with it, the whole image is stretched. For
  // a 16 pixel list, a cx of 32 draws 16 pixels unscaled or 16 stretched to 32, and a cx of 8
  // draws the left 8 columns or all 16 squeezed into 8.
  const int srcW = scale ? data->cx : (params->cx > 0 ? std::min(params->cx, data->cx) : data->cx);
  const int srcH = scale ? data->cy : (params->cy > 0 ? std::min(params->cy, data->cy) : data->cy);
  const int dstW = scale && params->cx > 0 ? params->cx : srcW;
  const int dstH = scale && params->cy > 0 ? params->cy : srcH;
  HBITMAP dib = MakeDib(*data, data->images[static_cast<size_t>(params->i)]);
  if (!dib) return FALSE;
  HDC source = CreateCompatibleDC(params->hdcDst);
  HGDIOBJ old = SelectObject(source, dib);
  // A background colour given (or the list's, by default) fills the clear pixels.
  COLORREF background = params->rgbBk == CLR_DEFAULT ? data->background : params->rgbBk;
  if (params->fStyle & ILD_TRANSPARENT) background = CLR_NONE;
  // The fill has to come before the blend, which then lets the colour show through clear and
  // partly clear pixels.
  if (background != CLR_NONE) {
    RECT area{params->x, params->y, params->x + dstW, params->y + dstH};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(params->hdcDst, &area, brush);
    DeleteObject(brush);
  }
  // Opacity for the whole image, on top of each pixel's own alpha: 128 is about half of 255 and
  // 191 about three quarters. If both blend flags are set, ILD_BLEND50 wins.
  BYTE constant = 255;
  if (params->fStyle & ILD_BLEND50) constant = 128;
  else if (params->fStyle & ILD_BLEND25) constant = 191;
  // AC_SRC_ALPHA expects premultiplied source colours, which is why the lists store them that way.
  const BOOL done = AlphaBlend(params->hdcDst, params->x, params->y, dstW, dstH, source, 0, 0, srcW, srcH,
                               BLENDFUNCTION{AC_SRC_OVER, 0, constant, AC_SRC_ALPHA});
  // The DIB must be deselected before it can be deleted, hence this order.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(dib);
  return done;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  auto data = Find(list);
  if (!data || index < 0 || index >= static_cast<int>(data->images.size())) return nullptr;
  // Icons keep straight alpha.
  std::vector<uint32_t> straight = data->images[static_cast<size_t>(index)];
  for (uint32_t& p : straight) {
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    // Undoes the premultiplication: a channel of 64 at alpha 128 becomes 64 * 255 / 128 = 127. The
    // cap keeps a channel larger than its alpha from spilling into its neighbour. Alpha 0 was
    // skipped above, which also avoids dividing by zero.
    const uint32_t b = std::min<uint32_t>(255, (p & 0xFF) * 255 / a), g = std::min<uint32_t>(255, ((p >> 8) & 0xFF) * 255 / a),
                   r = std::min<uint32_t>(255, ((p >> 16) & 0xFF) * 255 / a);
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
  HBITMAP colour = MakeDib(*data, straight);
  HBITMAP mask = CreateBitmap(data->cx, data->cy, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies, so both bitmaps are released here whether or not it
  // succeeded. The caller owns the icon.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}
