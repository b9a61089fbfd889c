/*
 * Fills in the description of one template control and adds the child and visible styles to the
 * caller's own.
 */
#include "ui/dialogs/DialogItem.h"

#include "platform/user/UserTypes.h"

lumira::user::DialogItemDescription VisibleDialogItem(const char* className, DWORD style, short x, short y, short cx,
                                                      short cy, int id, const char* title) {
  lumira::user::DialogItemDescription item;
  item.className = className;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  // An id of -1, usual for static texts, becomes 0xFFFFFFFF.
  item.id = static_cast<DWORD>(id);
  item.title = title;
  return item;
}
