/*
 * Turns cursor handles into SDL cursors and sets them. Show looks the handle up in made_ and calls
 * Make on its first use; Make tries the desktop's standard shapes, then builds a colour cursor
 * from the icon's picture. What was made stays in made_ until the destructor frees it.
 */
#include "platform/display/SdlCursors.h"

#include <SDL2/SDL.h>

#include <vector>

#include "platform/display/IconPicture.h"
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
  // A failed Make is stored as null too, so it is not tried again for that handle.
  SDL_Cursor* made = it != made_.end() ? it->second : (made_[cursor] = Make(cursor));
  // When none could be made, the shape set last stays and the pointer is still shown.
  if (made) SDL_SetCursor(made);
  SDL_ShowCursor(SDL_ENABLE);
}

SDL_Cursor* SdlCursors::Make(HCURSOR cursor) {
  if (const WORD shape = user::StandardCursorShape(cursor)) return SDL_CreateSystemCursor(SystemShape(shape));
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return nullptr;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = IconPicture(info, &width, &height);
  SDL_Cursor* made = nullptr;
  if (!pixels.empty())
    if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                   SDL_PIXELFORMAT_ARGB8888)) {
      made = SDL_CreateColorCursor(picture, static_cast<int>(info.xHotspot), static_cast<int>(info.yHotspot));
      // The surface only borrows the memory of pixels, which lives until this function returns.
      SDL_FreeSurface(picture);
    }
  // GetIconInfo hands the caller its own copies of both bitmaps, to be deleted whether or not a
  // cursor was made.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return made;
}

}  // namespace lumira::display
