#pragma once
// The media control interface's command strings, for sound files: what a
// presentation's script sends to play its music. Devices are opened on any
// file the media libraries read and play through the sound output
// (DirectSound.h); times are milliseconds. Commands: open (type, alias),
// play (from, to, repeat, wait), pause, resume, stop, seek (to start, end
// or a time), status (mode, length, position, ready), set (time format
// milliseconds) and close (a device or all). Anything else is refused with
// the interface's error numbers; notifications are not sent.

#include "platform/base/WinTypes.h"

using MCIERROR = DWORD;

constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_HARDWARE = 262;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_OUT_OF_MEMORY = 264;
constexpr MCIERROR MCIERR_MISSING_COMMAND_STRING = 267;
constexpr MCIERROR MCIERR_PARAM_OVERFLOW = 268;
constexpr MCIERROR MCIERR_BAD_INTEGER = 270;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
constexpr MCIERROR MCIERR_DUPLICATE_ALIAS = 289;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
constexpr MCIERROR MCIERR_NO_CLOSING_QUOTE = 294;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;

// 0 or an error number; the answer of "status" goes into `returnString`
// (cut to `returnLength`, its zero always inside). `callback` is unused.
MCIERROR mciSendString(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback);
// The error's text, cut to `length`; FALSE for a number that is no error.
BOOL mciGetErrorString(MCIERROR error, LPSTR text, UINT length);
