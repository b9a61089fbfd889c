/*
 * Fills the descriptions of a modal frame and of its child controls from plain arguments; no
 * window is created here.
 */
#include "ui/dialogs/TemplateItem.h"

#include "platform/user/UserTypes.h"

lumira::user::DialogDescription ModalDialogFrame(const char* title, short cx, short cy) {
  lumira::user::DialogDescription d;
  // DS_SETFONT makes the point size and face set below part of the template. Dialog units are
  // measured in that font, so changing it also changes the frame's size in pixels.
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = cx, d.cy = cy;
  d.title = title;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  return d;
}

lumira::user::DialogItemDescription TemplateItem(const char* className, DWORD style, short x, short y, short cx,
                                                 short cy, int id, const char* title) {
  lumira::user::DialogItemDescription item;
  item.className = className;
  item.style = WS_CHILD | style;
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  item.id = static_cast<DWORD>(id);
  item.title = title;
  return item;
}
