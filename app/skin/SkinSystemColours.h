#pragma once
// The standard controls that stay in a skinned program (the scroll bars of
// the lists, the options sheet, message boxes, the system's file dialogs)
// draw with the system colours; the skin's "SysColors" section gives them
// its own, by the colours' names ("BtnFace=43,47,55"), so that none of them
// shows the classic grey inside the program's windows.

// Applies the section of the skin in `skinFolder` (null: the current skin);
// the number of colours set.
int ApplySkinSystemColours(const char* skinFolder = nullptr);
