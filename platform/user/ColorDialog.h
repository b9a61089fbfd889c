#pragma once
// The system's colour dialog: basic colours to click, the custom colours,
// and (fully open) red, green and blue values with a preview.

#include "platform/user/UserTypes.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours, shown and kept
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

// The dialog's controls, for programs and tests that drive it.
constexpr int kColorRed = 706;
constexpr int kColorGreen = 707;
constexpr int kColorBlue = 708;
constexpr int kColorPreview = 709;
constexpr int kColorFirstBasic = 720;  // 48 basic colours follow
constexpr int kColorFirstCustom = 770;  // 16 custom colours follow

// Modal; TRUE with rgbResult when the user chose OK, FALSE otherwise.
BOOL ChooseColor(LPCHOOSECOLOR choose);
