#pragma once
// What the shortcut editor calls a command. The shortcut file keys a command
// by its stored name ("Nav_Explorer", "FX/MasterEQ"), which is no text for a
// user: the editor shows the command's own text instead (CommandTexts.h),
// else its tooltip, else the text of the menu item it stands for, else its
// stored name in words.

#include <string>

class CRoutableCmd;

// The menu bar's menus and the file lists' context menu: the places a
// command with a menu item has it.
inline constexpr unsigned kCommandMenuIds[] = {343, 965, 974, 1040, 855, 940, 972, 1011, 981, 1131, 1506, 745};

std::string ShownCommandName(const CRoutableCmd& command);

// The stored name in words: "CManager::OnToggleVideoMonitor" is "Toggle video
// monitor", "Nav_Explorer" "Nav explorer", "VideomonitorESC" "Videomonitor ESC".
std::string StoredNameInWords(const char* storedName);
