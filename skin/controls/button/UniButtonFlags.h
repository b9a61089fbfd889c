#pragma once
// The universal button's option, flag, key and message numbers (the values
// of the skin's symbolic names). The flags the renderer reads as well live
// in the renderer's list.

#include "skin/render/RendererFlags.h"

// Creation options of the template record, applied in a fixed order.
constexpr unsigned int RVB_OPT_SUBCLASS = 0x1;
constexpr unsigned int RVB_OPT_CREATE = 0x2;
constexpr unsigned int RVB_OPT_STYLEEX = 0x4;
constexpr unsigned int RVB_OPT_MOVEWINDOW = 0x8;
constexpr unsigned int RVB_OPT_PREGENERIC = 0x10;
constexpr unsigned int RVB_OPT_PREGENERICSTRUCT = 0x20;
constexpr unsigned int RVB_OPT_SETFONT = 0x40;
constexpr unsigned int RVB_OPT_TEXTOFFSET = 0x80;
constexpr unsigned int RVB_OPT_MINTEXTEXT = 0x100;
constexpr unsigned int RVB_OPT_MAXTEXTEXT = 0x200;
constexpr unsigned int RVB_OPT_INIT = 0x400;
constexpr unsigned int RVB_OPT_TEXTCOLOR = 0x800;
constexpr unsigned int RVB_OPT_MOUSEOVERSTATE = 0x1000;
constexpr unsigned int RVB_OPT_SETDISABLED = 0x2000;
constexpr unsigned int RVB_OPT_SECONDDIB = 0x4000;
constexpr unsigned int RVB_OPT_THIRDDIB = 0x8000;
constexpr unsigned int RVB_OPT_MARKERDIB = 0x10000;
constexpr unsigned int RVB_OPT_BORDERSTYLE = 0x20000;
constexpr unsigned int RVB_OPT_BORDERSTYLESTRUCT = 0x40000;
constexpr unsigned int RVB_OPT_SETMARKER = 0x80000;
constexpr unsigned int RVB_OPT_DISABLEDDIBS = 0x100000;
constexpr unsigned int RVB_OPT_ANIMATIONDIBS = 0x200000;
constexpr unsigned int RVB_OPT_HANDLEKEYS = 0x400000;
constexpr unsigned int RVB_OPT_TEXTFORMAT = 0x800000;
constexpr unsigned int RVB_OPT_SETANIMATION = 0x1000000;
constexpr unsigned int RVB_OPT_MARKUPTEXTFORMAT = 0x2000000;
constexpr unsigned int RVB_OPT_SETICONDIB = 0x4000000;
constexpr unsigned int RVB_OPT_SETICONOFFSET = 0x8000000;
constexpr unsigned int RVB_OPT_SETICONINDEX = 0x10000000;
constexpr unsigned int RVB_OPT_SETICONANIMATION = 0x20000000;
constexpr unsigned int RVB_OPT_STARTICONANIMATION = 0x40000000;

// The flags word.
constexpr unsigned int RVB_FLG_NONE = 0x0;
constexpr unsigned int RVB_STATUS = 0x1;
constexpr unsigned int RVB_GETTEXT = 0x2;
constexpr unsigned int RVB_3DTEXT = 0x4;
constexpr unsigned int RVB_RADIO = 0x10;
constexpr unsigned int RVB_COLORBUTTON = 0x20;
constexpr unsigned int RVB_ORIGIN_BOTTOM = 0x1000;
constexpr unsigned int RVB_ORIGIN_RIGHT = 0x2000;
constexpr unsigned int RVB_PRESS_BUTTON = 0x4000;
constexpr unsigned int RVB_TRANSPARENT = 0x8000;
constexpr unsigned int RVB_NO_LBUTTONDOWN = 0x10000;
constexpr unsigned int RVB_MASKED_BUTTON = 0x20000;
constexpr unsigned int RVB_ANIMATION_CTRL = 0x40000;
constexpr unsigned int RVB_POSTMESSAGE_CTRL = 0x80000;
constexpr unsigned int RVB_INTERPRET_AMPERSAND = 0x2000000;
constexpr unsigned int RVB_FOCUSONLBUTTON = 0x20000000;
constexpr unsigned int RVB_HANDLE_KEYPRESSED = 0x40000000;
constexpr unsigned int RVB_HANDLE_SHORTCUTS = 0x80000000;
constexpr unsigned int RVB_HANDLE_KEYS = 0xC0000000;

// The extended flags word.
constexpr unsigned int RVB_XFLG_NONE = 0x0;
constexpr unsigned int RVB_XFLG_HANDLEKEYDOWN = 0x0;
constexpr unsigned int RVB_XFLG_OWNERDRAWSTYLE = 0x1;
constexpr unsigned int RVB_XFLG_UPDATEWINDOW = 0x4;
constexpr unsigned int RVB_XFLG_MINEXTENDSIZE = 0x10;
constexpr unsigned int RVB_XFLG_NOTABSTOP = 0x20;
constexpr unsigned int RVB_XFLG_NOERASEBKGND = 0x80;
constexpr unsigned int RVB_XFLG_DYNAMICHRESIZE = 0x100;
constexpr unsigned int RVB_XFLG_DYNAMICVRESIZE = 0x200;
constexpr unsigned int RVB_XFLG_CLOSEBUTTON = 0x400;
constexpr unsigned int RVB_XFLG_USESTATEDIBS = 0x800;
constexpr unsigned int RVB_XFLG_MOUSEOVERFOCUS = 0x4000;
constexpr unsigned int RVB_XFLG_NOTABSTOPREMOVE = 0x8000;

// State bits beyond the renderer's.
constexpr unsigned int RVB_STATE_CAPTURED = 0x8;
constexpr unsigned int RVB_STATE_RCAPTURED = 0x10;
constexpr unsigned int RVB_STATE_SUSPENDED = 0x400;

// Keys that click a focused button.
constexpr unsigned int RVB_HANDLE_NONE = 0x0;
constexpr unsigned int RVB_HANDLE_COMPATIBLE = 0x0;
constexpr unsigned int RVB_HANDLE_RETURN = 0x1;
constexpr unsigned int RVB_HANDLE_PRIOR = 0x2;
constexpr unsigned int RVB_HANDLE_NEXT = 0x4;
constexpr unsigned int RVB_HANDLE_SPACE = 0x8;
constexpr unsigned int RVB_HANDLE_DEFAULT = 0x7;

// Text colour kinds and font kinds.
constexpr unsigned int RVB_COLOR_TEXT = 1;
constexpr unsigned int RVB_COLOR_HILITE = 2;
constexpr unsigned int RVB_COLOR_DISABLED = 4;
constexpr unsigned int RVB_COLOR_PRESSED = 8;
constexpr unsigned int RVB_COLOR_MOUSEOVER = 16;
constexpr unsigned int RVB_COLOR_EXTRA = 64;
constexpr unsigned int RVB_COLOR_MARKER = 128;
constexpr unsigned int RVB_FONT_NORMAL = 1;
constexpr unsigned int RVB_FONT_PRESSED = 2;
constexpr unsigned int RVB_FONT_DISABLED = 4;
constexpr unsigned int RVB_FONT_MOUSEOVER = 8;

// What the button tells its parent besides WM_COMMAND.
constexpr unsigned int RVB_MSG_QUERYDROP = 0x9000;
constexpr unsigned int RVB_MSG_DODROP = 0x9001;
constexpr unsigned int RVB_CODE_PRESSED = 0x9002;
constexpr unsigned int RVB_CODE_CLICKED = 0x9003;
// The press and click notices come before the button's plain WM_COMMAND
// (code 0): a parent acts on the plain one only, or one click acts three
// times and a toggle undoes itself.
constexpr bool IsUniButtonNotice(unsigned int code) { return code == RVB_CODE_PRESSED || code == RVB_CODE_CLICKED; }
constexpr unsigned int RVB_MSG_FORWARD_FIRST = 0x900A;  // 0x900A-0x900F: a shaped button's missed mouse
constexpr unsigned int RVB_MSG_REPLAY_FIRST = 0x9011;   // 0x9011-0x9017: the same handed back
constexpr unsigned int RVB_MSG_REPLAY_LAST = 0x9017;
constexpr unsigned int RVB_MSG_MOUSEPOS = 0x901A;
constexpr unsigned int RVB_MSG_PRESS = 0x9029;

// Timers.
constexpr unsigned int RVB_TIMER_EFFECT = 1;
constexpr unsigned int RVB_TIMER_EFFECT_ALT = 2;
constexpr unsigned int RVB_TIMER_EFFECTDELAY = 16;
constexpr unsigned int RVB_TIMER_EFFECTLOOP = 32;
constexpr unsigned int RVB_TIMER_HOVER = 48;
constexpr unsigned int RVB_TIMER_REPEAT = 64;
