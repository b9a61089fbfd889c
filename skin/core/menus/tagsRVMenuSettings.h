#pragma once
// The look of a skinned menu (also the combo box's drop-down menu): sizes,
// colours, fonts and margins. Every new menu starts from these defaults.

#include "platform/gdi/GdiTypes.h"

struct tagsRVMenuSettings {
  // Groups of ApplySettings.
  static constexpr UINT APPLY_COLORS = 0x01;  // text and background colours
  static constexpr UINT APPLY_DISABLED = 0x02;
  static constexpr UINT APPLY_FONT = 0x04;
  static constexpr UINT APPLY_HEIGHTS = 0x08;
  static constexpr UINT APPLY_TITLE = 0x10;
  static constexpr UINT APPLY_DEFAULTITEM = 0x20;
  static constexpr UINT APPLY_MARGINS = 0x40;
  static constexpr UINT APPLY_ALL = 0x7F;

  int itemWidth = 5;
  int itemHeight = 10;
  int textHeight = 11;
  int selectedTextHeight = 11;
  COLORREF textColor = 0;
  COLORREF selectedTextColor = 0;
  COLORREF disabledTextColor = 0x808080;
  COLORREF selectedBackgroundColor = 0x003000;
  COLORREF backgroundColor = 0x003000;
  COLORREF titleBackgroundColor = 0x003000;
  COLORREF titleTextColor = 0;
  COLORREF titleUnderlineColor = 0;
  COLORREF defaultTextColor = 0;
  COLORREF defaultSelectedTextColor = 0;
  LOGFONT font{};
  LOGFONT selectedFont{};
  LOGFONT titleFont{};
  LOGFONT defaultFont{};
  RECT margins{0, 0, 0, 0};
};
