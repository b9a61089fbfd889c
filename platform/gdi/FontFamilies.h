#pragma once
// Enumerating the installed font families, from fontconfig's list. Each
// family is reported once, with its name in lfFaceName; a face name in the
// request limits the enumeration to that family (compared as fontconfig
// compares families: without regard to case and blanks). The text metrics
// passed are left zero and the font type is TRUETYPE_FONTTYPE.

#include "platform/gdi/GdiTypes.h"

constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType, LPARAM param);

// The callback's last answer (0 stops the enumeration); 1 when it was
// never called.
int EnumFontFamiliesEx(HDC hdc, LPLOGFONT request, FONTENUMPROC callback, LPARAM param, DWORD flags);
