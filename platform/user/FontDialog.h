#pragma once
// The system's font dialog: the installed font families, a size in points,
// bold, italic, underline and strike-out. It starts from the caller's
// LOGFONT (CF_INITTOLOGFONTSTRUCT) and fills it on OK; the height is given
// back in pixels of the screen (negative, a character height), the size
// in tenths of a point.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;

struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LPLOGFONT lpLogFont;
  INT iPointSize;  // tenths of a point, filled on OK
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  WORD nFontType;
  INT nSizeMin;
  INT nSizeMax;
};
using LPCHOOSEFONT = CHOOSEFONT*;

// The dialog's controls, for programs and tests that drive it.
constexpr int kFontFamilyList = 1136;
constexpr int kFontPointSize = 1138;
constexpr int kFontBold = 1139;
constexpr int kFontItalic = 1140;
constexpr int kFontUnderline = 1141;
constexpr int kFontStrikeOut = 1142;

// Modal; TRUE with the chosen font in *lpLogFont when the user chose OK
// with a family and a size of at least one point, FALSE otherwise.
BOOL ChooseFont(LPCHOOSEFONT choose);
