#include "platform/display/SdlCursors.h"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "platform/user/StandardCursors.h"

namespace lumira::display {

namespace {

SDL_SystemCursor SystemShape(WORD id) {
  switch (id) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The cursor's picture with straight alpha: its own alpha when it has one,
// else opaque where the mask lets the colour through.
std::vector<uint32_t> PictureOf(const ICONINFO& info, int* width, int* height) {
  BITMAP bitmap{};
  if (!info.hbmColor || !GetObject(info.hbmColor, sizeof bitmap, &bitmap)) return {};
  *width = bitmap.bmWidth;
  *height = bitmap.bmHeight;
  BITMAPINFO request{};
  request.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), *width, -*height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  std::vector<uint32_t> mask(pixels.size(), 0);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(*height), pixels.data(), &request, DIB_RGB_COLORS);
  if (info.hbmMask)
    GetDIBits(screen, info.hbmMask, 0, static_cast<UINT>(*height), mask.data(), &request, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  bool alpha = false;
  for (uint32_t p : pixels) alpha = alpha || (p >> 24) != 0;
  if (!alpha)
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (mask[i] & 0xFFFFFF) ? 0 : (pixels[i] | 0xFF000000u);
  return pixels;
}

}  // namespace

SdlCursors::~SdlCursors() {
  for (auto& [handle, cursor] : made_) SDL_FreeCursor(cursor);
}

void SdlCursors::Show(HCURSOR cursor) {
  if (!cursor) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  auto it = made_.find(cursor);
  SDL_Cursor* made = it != made_.end() ? it->second : (made_[cursor] = Make(cursor));
  if (made) SDL_SetCursor(made);
  SDL_ShowCursor(SDL_ENABLE);
}

SDL_Cursor* SdlCursors::Make(HCURSOR cursor) {
  if (const WORD shape = user::StandardCursorShape(cursor)) return SDL_CreateSystemCursor(SystemShape(shape));
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return nullptr;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = PictureOf(info, &width, &height);
  SDL_Cursor* made = nullptr;
  if (!pixels.empty())
    if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                   SDL_PIXELFORMAT_ARGB8888)) {
      made = SDL_CreateColorCursor(picture, static_cast<int>(info.xHotspot), static_cast<int>(info.yHotspot));
      SDL_FreeSurface(picture);
    }
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return made;
}

}  // namespace lumira::display
