#pragma once
// Templates of the options pages, made in memory unless the program's
// resources bring their own: small builders for the controls they use.

#include <vector>

#include "platform/user/DialogTemplate.h"

namespace options_template {

using Item = lumira::user::DialogItemDescription;

// Registers the page's template under `id` unless one exists.
// Pages are 250 dialog units wide and `cy` high; the sheet takes the largest.
void Register(unsigned id, const char* title, std::vector<Item> items, short cy = 180);

// Controls of a text that takes more than one line wrap it when `cy` leaves
// room for the lines.
Item Check(int id, short x, short y, short cx, const char* text, bool shown = true, short cy = 10);
Item Radio(int id, short x, short y, short cx, const char* text, bool first, short cy = 10);
Item Push(int id, short x, short y, short cx, const char* text, bool shown = true);
Item Group(int id, short x, short y, short cx, short cy, const char* text, bool shown = true);
Item Label(int id, short x, short y, short cx, const char* text, bool shown = true, short cy = 10);
Item Edit(int id, short x, short y, short cx, bool readOnly = false, bool shown = true);
Item Combo(int id, short x, short y, short cx, bool shown = true);
Item Slider(int id, short x, short y, short cx);
Item Spin(int id, short x, short y);
Item Line(int id, short x, short y, short cx);

}  // namespace options_template
