#pragma once
// The flag words of skinned dialogs: the dialog flags (which skin files may
// also name through the symbolic-name table), the settings mask of a dialog
// template, the caption font flags and the designer flags of a dialog ini file.

#include "platform/base/WinTypes.h"

// Dialog flags.
constexpr DWORD RVBDLG_FLG_NONE = 0x0;
constexpr DWORD RVBDLG_FLG_CUSTOMBKGND = 0x2;
constexpr DWORD RVBDLG_FLG_HANDLE_KEYS = 0x8;
constexpr DWORD RVBDLG_FLG_HANDLE_FOCUS = 0x10;
constexpr DWORD RVBDLG_FLG_MOUSE_REFLECT = 0x20;
constexpr DWORD RVBDLG_FLG_NO_NONCLIENT = 0x40;
constexpr DWORD RVBDLG_FLG_CLOSE_BUTTON = 0x80;
constexpr DWORD RVBDLG_FLG_MAXIMIZE_BUTTON = 0x100;
constexpr DWORD RVBDLG_FLG_RESTORE_BUTTON = 0x200;
constexpr DWORD RVBDLG_FLG_MINIMIZE_BUTTON = 0x400;
constexpr DWORD RVBDLG_FLG_NO_DRAGNDROP = 0x800;
constexpr DWORD RVBDLG_FLG_SOLIDERASEBKGND = 0x1000;
constexpr DWORD RVBDLG_FLG_GENERICDRAWING = 0x2000;
constexpr DWORD RVBDLG_FLG_NO_DLGFRAME = 0x8000;
constexpr DWORD RVBDLG_FLG_IMITATE_CAPTION = 0x10000;
constexpr DWORD RVBDLG_FLG_CACHE_BACKGROUND = 0x20000;
constexpr DWORD RVBDLG_FLG_DONOTSWALLOWKEYS = 0x80000;
constexpr DWORD RVBDLG_FLG_BACKBUFFERERASEBKGND = 0x100000;
constexpr DWORD RVBDLG_FLG_DRAGNDROP = 0x200000;
constexpr DWORD RVBDLG_FLG_MEASUREPOPUPITEMS = 0x400000;
constexpr DWORD RVBDLG_FLG_USE_CONTROL_BLITTING = 0x800000;
// Window messages go to the designer listeners first (drop-down containers set it).
constexpr DWORD RVBDLG_FLG_OFFER_MESSAGES = 0x1000000;
constexpr DWORD RVBDLG_FLG_CREATE_DECORATIONWINDOW = 0x2000000;
constexpr DWORD RVBDLG_FLG_ALL_MENU_BUTTONS = 0x780;
constexpr DWORD RVBDLG_DEFAULT_FLAGS = 0x0;

// Which parts of a dialog template's settings are valid.
constexpr DWORD RVBDLG_OPT_NONE = 0x0;
constexpr DWORD RVBDLG_OPT_MOVEWINDOW = 0x1;
constexpr DWORD RVBDLG_OPT_PREINITGENERIC = 0x2;
constexpr DWORD RVBDLG_OPT_INIT = 0x4;
constexpr DWORD RVBDLG_OPT_BACKGROUNDDIB = 0x8;
constexpr DWORD RVBDLG_OPT_CAPTIONFONT = 0x10;
constexpr DWORD RVBDLG_OPT_CAPTIONBARHEIGHT = 0x20;
constexpr DWORD RVBDLG_OPT_REGIONDIB = 0x40;
constexpr DWORD RVBDLG_OPT_REGIONCORNERS = 0x80;
constexpr DWORD RVBDLG_OPT_REGIONPOINTS = 0x100;
constexpr DWORD RVBDLG_OPT_ENABLE_TOOLTIPS = 0x200;
constexpr DWORD RVBDLG_OPT_DARKEN_SURFACE = 0x400;

// Caption font flags.
constexpr DWORD RVBDLG_CFM_NONE = 0x0;
constexpr DWORD RVBDLG_CFM_USECONTROLTEXT = 0x0;
constexpr DWORD RVBDLG_CFM_USEDIALOGTEXT = 0x1;
constexpr DWORD RVBDLG_CFM_ERASECTRLBKGND = 0x2;
constexpr DWORD RVBDLG_CFM_SETBACKGROUND = 0x4;

// Designer flags of a dialog ini file.
constexpr DWORD RVBDD_FLAG_NONE = 0x0;
constexpr DWORD RVBDD_FLAG_USE_INI_Z_ORDER = 0x1;
constexpr DWORD RVBDD_FLAG_USE_DIALOG_CLIENT_POSITION = 0x2;
constexpr DWORD RVBDD_FLAG_IGNORE_VISTA_GLASS_FRAME = 0x4;
