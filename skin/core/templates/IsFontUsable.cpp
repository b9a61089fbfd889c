/*
 * Consults the library's availability only for faces that CTFLFont claims.
 */
#include "skin/core/templates/IsFontUsable.h"

#include "skin/core/controlbase/CTFLFont.h"

bool IsFontUsable(const char* face) { return !CTFLFont::IsTavikFont(face) || CTFLFont::IsTavikFontAvailable(); }
