#pragma once
// Icons of the desktop's icon theme (the freedesktop layout of size and
// context folders, PNG files only): the user's theme (gtk-icon-theme-name of
// the user's GTK settings), then Adwaita, then hicolor, each searched in
// $XDG_DATA_HOME/icons and the icons folders of $XDG_DATA_DIRS.

#include <string>

namespace platform {

// Linux path of the PNG of icon `name` in the size folder nearest to
// `size` ("16x16/mimetypes/name.png"), exact sizes first; empty when no
// theme has it. Names hold no path separators.
std::string FindThemeIcon(const std::string& name, int size);

}  // namespace platform
