/*
 * Creates, resizes and frees off-screen frames and copies them to the window. A surface keeps one
 * memory DC for life, while its bitmap comes from SizeFrame and goes with ReleaseFrame, so bits is
 * valid only between the two. The player owns its window surface; a memory surface belongs to
 * whoever created it. Bitmap changes to the player's frame and copies to the window run under the
 * player's lock.
 */
#include "programs/player/FrameSurface.h"

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "programs/player/Player.h"
#include "programs/player/Transitions.h"

namespace {

// A positive value, which the SUCCEEDED macro would take for success, so results are to be
// compared with S_OK.
constexpr HRESULT kOutOfMemory = 14;

FrameSurface* NewSurface() {
  return new (std::nothrow) FrameSurface();
}

void FreeSurface(FrameSurface* surface) {
  // First, because this takes the bitmap out of the DC that is deleted next. The null tests let a
  // half-built surface be freed here too.
  ReleaseFrame(surface);
  if (surface->memoryDC != nullptr) DeleteDC(surface->memoryDC);
  if (surface->palette != nullptr) DeleteObject(surface->palette);
  BlockFree(surface->optionRecord);
  delete surface;
}


}  // namespace

// Expects that no bitmap is in place, since dibSection is overwritten. frameRect takes the
// requested size even when the call fails.
HRESULT SizeFrame(FrameSurface* surface, LONG width, LONG height) {
  if (surface == nullptr) return E_INVALIDARG;
  surface->frameRect = PixelRect{0, 0, width, height};
  if (width <= 0 || height <= 0 || surface->bitsPerPixel <= 0) return E_FAIL;
  // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) & ~3 gives 16.
  // The 64-bit type keeps the product from overflowing.
  const int64_t stride = ((static_cast<int64_t>(width) * surface->bitsPerPixel) >> 3) + 3;
  surface->stride = static_cast<int>(stride & ~int64_t{3});
  if (static_cast<int64_t>(surface->stride) * height > 0x7FFFFFFF) return E_FAIL;
  BITMAPINFOHEADER& header = surface->bitmapInfo.header;
  // The negative height makes the bitmap top-down, so row 0 comes first in bits.
  header = DibHeader(width, -height, static_cast<WORD>(surface->bitsPerPixel));
  header.biSizeImage = static_cast<DWORD>(surface->stride * height);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(surface->memoryDC, reinterpret_cast<const BITMAPINFO*>(&surface->bitmapInfo),
                                 DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr) return E_FAIL;
  surface->dibSection = dib;
  surface->bits = static_cast<BYTE*>(bits);
  surface->previousBitmap = SelectObject(surface->memoryDC, dib);
  return S_OK;
}

void ReleaseFrame(FrameSurface* surface) {
  if (surface == nullptr || surface->dibSection == nullptr) return;
  // A bitmap cannot be deleted properly while selected into a DC, so the earlier one goes back
  // first.
  SelectObject(surface->memoryDC, surface->previousBitmap);
  DeleteObject(surface->dibSection);
  surface->dibSection = nullptr;
  surface->previousBitmap = nullptr;
  surface->bits = nullptr;
}

HRESULT CreateWindowSurface(Player* player, HWND window, FrameSurface** out) {
  if (player == nullptr || out == nullptr) return E_INVALIDARG;
  FrameSurface* surface = NewSurface();
  if (surface == nullptr) return kOutOfMemory;
  HDC windowDC = GetDC(window);
  if (windowDC == nullptr) {
    FreeSurface(surface);
    return E_FAIL;
  }
  surface->bitsPerPixel = GetDeviceCaps(windowDC, BITSPIXEL);
  surface->bytesPerPixel = (surface->bitsPerPixel >> 3) & 7;
  ReleaseDC(window, windowDC);
  surface->window = window;
  HDC second = GetDC(window);
  if (second == nullptr) {
    FreeSurface(surface);
    return E_FAIL;
  }
  surface->memoryDC = CreateCompatibleDC(second);
  ReleaseDC(window, second);
  if (surface->memoryDC == nullptr) {
    FreeSurface(surface);
    return E_FAIL;
  }
  RECT client{};
  GetClientRect(window, &client);
  {
    PlayerLockGuard guard(player);
    // The result is not passed on: a window with an empty client area still gives S_OK, and bits
    // stays null until ResizeFrame brings a real size.
    SizeFrame(surface, client.right - client.left, client.bottom - client.top);
  }
  // The player owns the surface from here and the caller merely borrows it. An earlier surface has
  // to go through DestroyPlayerSurface beforehand, as reset does not free its DC and bitmap.
  player->surface.reset(surface);
  *out = surface;
  return S_OK;
}

HRESULT CreateMemorySurface(LONG width, LONG height, int bitsPerPixel, FrameSurface** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  FrameSurface* surface = NewSurface();
  if (surface == nullptr) return kOutOfMemory;
  surface->bitsPerPixel = bitsPerPixel;
  surface->bytesPerPixel = (bitsPerPixel >> 3) & 7;
  HDC screen = GetDC(nullptr);
  // A null screen DC is acceptable here; the call then makes a DC that matches the screen.
  surface->memoryDC = CreateCompatibleDC(screen);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (surface->memoryDC == nullptr) {
    FreeSurface(surface);
    return E_FAIL;
  }
  const HRESULT sized = SizeFrame(surface, width, height);
  if (sized != S_OK) {
    FreeSurface(surface);
    return sized;
  }
  *out = surface;
  return S_OK;
}

void DestroyPlayerSurface(Player* player) {
  if (player == nullptr || !player->surface) return;
  FrameSurface* surface = player->surface.get();
  // Transitions work on this surface, so they end before its bitmap goes.
  StopAllTransitions(player, surface);
  {
    PlayerLockGuard guard(player);
    ReleaseFrame(surface);
  }
  FreeSurface(player->surface.release());
}

HRESULT DestroyMemorySurface(FrameSurface* surface) {
  if (surface == nullptr) return E_INVALIDARG;
  FreeSurface(surface);
  return S_OK;
}

void ResizeFrame(Player* player, LONG width, LONG height) {
  // A zero size, as a minimised window reports, keeps the old frame and its picture. With other
  // sizes the old picture is dropped, not copied, and the page must be drawn again.
  if (player == nullptr || !player->surface || width == 0 || height == 0) return;
  StopAllTransitions(player, player->surface.get());
  PlayerLockGuard guard(player);
  ReleaseFrame(player->surface.get());
  SizeFrame(player->surface.get(), width, height);
}

void PresentRect(Player* player, const PixelRect* rect) {
  if (player == nullptr || rect == nullptr || !player->surface || player->surface->window == nullptr) return;
  FrameSurface* surface = player->surface.get();
  {
    PlayerLockGuard guard(player);
    HDC dc = GetDC(surface->window);
    if (dc == nullptr) return;
    BitBlt(dc, rect->x, rect->y, rect->width, rect->height, surface->memoryDC, rect->x, rect->y, SRCCOPY);
    ReleaseDC(surface->window, dc);
  }
  // The cursor shape follows what is now visible under it.
  POINT cursor{};
  if (!GetCursorPos(&cursor) || !ScreenToClient(surface->window, &cursor)) return;
  if (cursor.x >= rect->x && cursor.x <= rect->x + rect->width && cursor.y >= rect->y &&
      cursor.y <= rect->y + rect->height) {
    // SendMessage runs the window procedure before it returns, so it is called after the block
    // holding the lock has closed.
    SendMessage(surface->window, WM_SETCURSOR, 0, HTCLIENT);
  }
}

void PresentFrame(Player* player) {
  if (player == nullptr || !player->surface) return;
  const PixelRect whole = player->surface->frameRect;
  PresentRect(player, &whole);
}

void CopyFrameRect(Player* player, HDC dc, const PixelRect* source, const PixelRect* destination) {
  if (player == nullptr || !player->surface || source == nullptr || destination == nullptr) return;
  // Copies without scaling: the size comes from destination, and source gives just the corner. No
  // lock is taken here.
  BitBlt(dc, destination->x, destination->y, destination->width, destination->height, player->surface->memoryDC,
         source->x, source->y, SRCCOPY);
}
