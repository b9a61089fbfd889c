#pragma once
// Templates of the options pages, made in memory unless the program's
// resources bring their own: small builders for the controls they use.

#include <vector>

#include "platform/user/DialogTemplate.h"

namespace options_template {

using Item = lumira::user::DialogItemDescription;

// Registers the page's template under `id` unless one exists.
void Register(unsigned id, const char* title, std::vector<Item> items);

Item Check(int id, short x, short y, short cx, const char* text, bool shown = true);
Item Radio(int id, short x, short y, short cx, const char* text, bool first);
Item Push(int id, short x, short y, short cx, const char* text, bool shown = true);
Item Group(int id, short x, short y, short cx, short cy, const char* text, bool shown = true);
Item Label(int id, short x, short y, short cx, const char* text, bool shown = true);
Item Edit(int id, short x, short y, short cx, bool readOnly = false, bool shown = true);
Item Combo(int id, short x, short y, short cx, bool shown = true);
Item Slider(int id, short x, short y, short cx);
Item Spin(int id, short x, short y);
Item Line(int id, short x, short y, short cx);

}  // namespace options_template
