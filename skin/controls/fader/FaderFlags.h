#pragma once
// The skinned slider's flags and options beyond the ones its renderer
// reads (the values of the skin's symbolic names).

#include "skin/render/CRV_FaderGUIBase.h"

constexpr unsigned int RVF_BACKBITMAPSIZE = RVF_SIZEFROMBITMAP;
constexpr unsigned int RVF_SYNCHRONDRAWING = 0x20;
constexpr unsigned int RVF_ALWAYS_VSCROLL = 0x200;
constexpr unsigned int RVF_SHIFTACCURACY = 0x800;
constexpr unsigned int RVF_INPUT_NOTIFICATION = 0x2000;
constexpr unsigned int RVF_DISABLE_MESSAGES = 0x4000;
constexpr unsigned int RVF_SEND_MESSAGES = 0x10000;
constexpr unsigned int RVF_ZOOM_FADER = 0x20000;
constexpr unsigned int RVF_ACCEPT_TBMESSAGES = 0x40000;
constexpr unsigned int RVF_ENABLE_RESIZE = 0x80000;
constexpr unsigned int RVF_INERT_FADER = 0x200000;
constexpr unsigned int RVF_NO_DEFAULT_VALUE_VIA_DBL_CLICK = 0x800000;
constexpr unsigned int RVF_DEFAULT_FLAGS = RVF_HORIZONTAL;
constexpr unsigned int RVF_DEFAULT_XFLAGS = 0;

// Init options, applied in this order.
constexpr unsigned int RVF_OPT_SUBCLASS = 0x1;
constexpr unsigned int RVF_OPT_CREATE = 0x2;
constexpr unsigned int RVF_OPT_STYLEEX = 0x4;
constexpr unsigned int RVF_OPT_MOVEWINDOW = 0x8;
constexpr unsigned int RVF_OPT_PREGENERIC = 0x10;
constexpr unsigned int RVF_OPT_PREGENERICSTRUCT = 0x20;
constexpr unsigned int RVF_OPT_INIT = 0x40;
constexpr unsigned int RVF_OPT_SETRANGE = 0x80;
constexpr unsigned int RVF_OPT_BKGDIB = 0x100;
constexpr unsigned int RVF_OPT_BKGDEF = 0x200;
constexpr unsigned int RVF_OPT_THUMBDIB = 0x400;
constexpr unsigned int RVF_OPT_THUMBDEF = 0x800;
constexpr unsigned int RVF_OPT_THUMBDIS = 0x1000;
constexpr unsigned int RVF_OPT_THUMBMARGINS = 0x2000;
constexpr unsigned int RVF_OPT_PREGENERICSTRUCT_THUMB = 0x4000;
constexpr unsigned int RVF_OPT_POSITIONINDICATORDIB = 0x8000;
constexpr unsigned int RVF_OPT_PREGENERICSTRUCT_INDICATOR = 0x10000;

// Scroll codes the slider reports besides SB_THUMBPOSITION (4) and SB_THUMBTRACK (5).
constexpr int RVF_CODE_MINIMUM_END = 6;
constexpr int RVF_CODE_MAXIMUM_END = 7;
// Posted to the notify window on press (1) and release (3).
constexpr unsigned int RVF_MSG_BUTTON = 0x9019;
// Timers.
constexpr unsigned int RVF_TIMER_ZOOM = 1638;
constexpr unsigned int RVF_TIMER_INERT = 1639;
