#pragma once
// The text the shortcut editor shows for a command of the main window's
// table, keyed by the name the shortcut file stores it under. Most of these
// commands stand for a button, a fader or a method and have no menu item or
// tooltip of their own, so their stored names ("ExMyMusic", "Button3L") were
// all a user saw.

#include <string_view>

// The command's text; empty for a name the table does not hold.
std::string_view CommandText(std::string_view storedName);
