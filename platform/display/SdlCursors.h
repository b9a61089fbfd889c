#pragma once
// The window system's cursors as SDL cursors: the standard shapes become
// the desktop's own, any other cursor is made from its picture. Used on the
// display's thread only.

#include <map>

#include "platform/user/UserTypes.h"

struct SDL_Cursor;

namespace lumira::display {

class SdlCursors {
 public:
  SdlCursors() = default;
  ~SdlCursors();
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;

  // Shows `cursor`; null hides the pointer, as SetCursor(NULL) does.
  void Show(HCURSOR cursor);

 private:
  SDL_Cursor* Make(HCURSOR cursor);
  std::map<HCURSOR, SDL_Cursor*> made_;
};

}  // namespace lumira::display
