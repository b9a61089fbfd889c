#pragma once
// Whether a font face can be drawn: every face is, except the font library's
// own ones while that library is not available (it never is here, so skins
// naming them fall back to their alternative fonts).

bool IsFontUsable(const char* face);
