#pragma once
// The flag words that the static text and button renderers read from their
// controls (the values of the skin's symbolic names).

// Static text: the control's flags word.
constexpr unsigned int RVS_GETTEXT = 0x1;
constexpr unsigned int RVS_3DTEXT = 0x2;
constexpr unsigned int RVS_BLACK_BACKGRND = 0x8;
constexpr unsigned int RVS_USER_BACKGRND = 0x10;
constexpr unsigned int RVS_TRUNCATE_STRING = 0x20;
constexpr unsigned int RVS_SCROLL_STRING = 0x40;
constexpr unsigned int RVS_TEXTALIGN_LEFT = 0x80;
constexpr unsigned int RVS_TEXTALIGN_CENTER = 0x100;
constexpr unsigned int RVS_TEXTALIGN_RIGHT = 0x200;
constexpr unsigned int RVS_DRAW_PATH_TEXT = 0x400;
constexpr unsigned int RVS_MULTILINE = 0x800;
constexpr unsigned int RVS_NO_BACKGRND = 0x2000;
constexpr unsigned int RVS_GENERIC_GRAPHICS = 0x4000;
constexpr unsigned int RVS_NO_PREFIX = 0x20000;
constexpr unsigned int RVS_TRANSPARENT_BACKGRND = 0x100000;
constexpr unsigned int RVS_GENERIC_HORIZONTAL = 1;
constexpr unsigned int RVS_GENERIC_VERTICAL = 2;
// The static control's state word: the active look.
constexpr unsigned int RVS_STATE_ACTIVE = 0x200;

// Button: the control's flags word.
constexpr unsigned int RVB_BITMAP_SIZE = 0x8;
constexpr unsigned int RVB_MULTILINE = 0x40;
constexpr unsigned int RVB_TEXT_LEFT = 0x100000;
constexpr unsigned int RVB_TEXT_RIGHT = 0x200000;
constexpr unsigned int RVB_TEXT_TOP = 0x400000;
constexpr unsigned int RVB_TEXT_BOTTOM = 0x800000;
constexpr unsigned int RVB_HILITE_PRESSED_TXT = 0x1000000;
constexpr unsigned int RVB_GENERIC_GRAPHICS = 0x4000000;
constexpr unsigned int RVB_MULTIPLE_FONTS = 0x8000000;
constexpr unsigned int RVB_NO_FOCUSFRAME = 0x10000000;
// Button: the extended flags word.
constexpr unsigned int RVB_XFLG_GENERICDRAWING = 0x40;
constexpr unsigned int RVB_XFLG_MARKUPTEXTFORMAT = 0x2000;
// Button: the state word.
constexpr unsigned int RVB_STATE_ENABLED = 0x1;
constexpr unsigned int RVB_STATE_PRESSED = 0x2;
constexpr unsigned int RVB_STATE_MOUSEOVER = 0x4;
constexpr unsigned int RVB_STATE_FOCUSED = 0x20;
constexpr unsigned int RVB_STATE_CHECKED = 0x40;
constexpr unsigned int RVB_STATE_CAPTION = 0x80;
// Button: image types.
constexpr int RVB_DIB_INVALID = -1;
constexpr int RVB_DIB_STANDARD = 0;
constexpr int RVB_DIB_SECOND = 1;
constexpr int RVB_DIB_THIRD = 2;
constexpr int RVB_DIB_FOURTH = 3;
constexpr int RVB_DIB_FIFTH = 4;
constexpr int RVB_DIB_PRESSED = 5;
constexpr int RVB_DIB_DISABLED = 6;
constexpr int RVB_DIB_MOUSEOVER = 7;
constexpr int RVB_DIB_MARKER = 8;
constexpr int RVB_COUNT_DIBS = 9;
// Button: focus-frame styles.
constexpr unsigned short RVB_BST_COMPLETE = 0x1;
constexpr unsigned short RVB_BST_RELATIVE = 0x2;
constexpr unsigned short RVB_BST_ABSOLUTE = 0x4;
constexpr unsigned short RVB_BST_FILLSOLID = 0x8;
constexpr unsigned short RVB_BST_DOTTED = 0x10;
constexpr unsigned short RVB_BST_PEN = 0x20;
constexpr unsigned short RVB_BST_DEFAULT = 0xA;
// Button: marker styles and generic types.
constexpr unsigned int RVB_MST_MARGINS = 0x1;
constexpr unsigned int RVB_MST_CENTERED = 0x2;
constexpr unsigned int RVB_MST_BORDER = 0x4;
constexpr unsigned int RVB_GENERIC_NONE = 0;
constexpr unsigned int RVB_GENERIC_HORIZONTAL = 1;
constexpr unsigned int RVB_GENERIC_GENERATE = 2;
