/*
 * Builds dialog templates in code: the small functions each describe one control, and Register
 * puts a list of them into a dialog description and enters it in the resource table under an id.
 * Positions and sizes are in dialog units. A control passed as not shown is still part of the
 * template, only without WS_VISIBLE, so its id stays reachable.
 */
#include "ui/options/OptionsPageTemplate.h"

#include <utility>

#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace options_template {

namespace {

DWORD Shown(bool shown) { return shown ? WS_VISIBLE : 0; }

}  // namespace

void Register(unsigned id, const char* title, std::vector<Item> items, short cy) {
  using lumira::user::ResourceTable;
  auto& table = ResourceTable::Instance();
  // The first template under an id stays; a later call with the same id changes nothing.
  if (table.Find(ResourceTable::Kind::Dialog, id)) return;
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_CAPTION | DS_SETFONT;
  d.cx = 250, d.cy = cy;
  d.title = title;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = std::move(items);
  table.Register(ResourceTable::Kind::Dialog, id, d.Build());
}

// Boxes higher than 10 units may wrap their text: 20 gives BS_MULTILINE, 10 does not.
DWORD Lines(short cy) { return cy > 10 ? BS_MULTILINE : 0; }

Item Check(int id, short x, short y, short cx, const char* text, bool shown, short cy) {
  return TemplateItem("Button", Shown(shown) | WS_TABSTOP | BS_AUTOCHECKBOX | Lines(cy), x, y, cx, cy, id, text);
}

// WS_GROUP on the first button starts a set; the ones after it without the flag join it and clear
// one another when ticked.
Item Radio(int id, short x, short y, short cx, const char* text, bool first, short cy) {
  return TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | Lines(cy) | (first ? WS_GROUP : 0), x, y,
                      cx, cy, id, text);
}

Item Push(int id, short x, short y, short cx, const char* text, bool shown) {
  return TemplateItem("Button", Shown(shown) | WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 14, id, text);
}

Item Group(int id, short x, short y, short cx, short cy, const char* text, bool shown) {
  return TemplateItem("Button", Shown(shown) | BS_GROUPBOX | WS_GROUP, x, y, cx, cy, id, text);
}

Item Label(int id, short x, short y, short cx, const char* text, bool shown, short cy) {
  return TemplateItem("Static", Shown(shown) | SS_LEFT, x, y, cx, cy, id, text);
}

Item Edit(int id, short x, short y, short cx, bool readOnly, bool shown) {
  return TemplateItem("Edit", Shown(shown) | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | (readOnly ? ES_READONLY : 0), x,
                      y, cx, 12, id, "");
}

// The height of 100 covers the opened list, not the closed field.
Item Combo(int id, short x, short y, short cx, bool shown) {
  return TemplateItem("ComboBox", Shown(shown) | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 100, id, "");
}

Item Slider(int id, short x, short y, short cx) {
  return TemplateItem(TRACKBAR_CLASS, WS_VISIBLE | WS_TABSTOP, x, y, cx, 14, id, "");
}

Item Spin(int id, short x, short y) {
  return TemplateItem(UPDOWN_CLASS, WS_VISIBLE | UDS_ARROWKEYS | UDS_SETBUDDYINT, x, y, 10, 12, id, "");
}

Item Line(int id, short x, short y, short cx) {
  return TemplateItem("Static", WS_VISIBLE | SS_ETCHEDHORZ, x, y, cx, 2, id, "");
}

}  // namespace options_template
