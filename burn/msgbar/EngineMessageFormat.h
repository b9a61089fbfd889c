#pragma once
// The recording engine's message texts: string resources whose first part
// may open with a header of printf-like fields closed by "%z"
// ("%lu%s%z..."); the body names the arguments as %0 to %9 and each is
// written as its field says. A "%p" field is a path,
// shortened to its precision. Later parts continue the body with the first
// part's fields.

#include <cstdint>
#include <initializer_list>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// One argument: a 32-bit number or a text, as its field reads it.
struct EngineMessageArgument {
  EngineMessageArgument(uint32_t value) : number(value) {}  // NOLINT: numbers are arguments
  EngineMessageArgument(int value) : number(static_cast<uint32_t>(value)) {}  // NOLINT
  EngineMessageArgument(const char* value) : text(value) {}  // NOLINT: texts are arguments
  uint32_t number = 0;
  const char* text = nullptr;
};

// The formatted text of `partCount` resources from `textId`, at most 1023
// characters, copied into `buffer` (which holds `length` characters and
// the zero); the number copied. An empty text for no parts or no buffer.
int FormatEngineMessage(LPSTR buffer, int length, UINT textId, int partCount, const EngineMessageArgument* arguments,
                        int argumentCount);
CString FormatEngineMessageToString(UINT textId, int partCount, std::initializer_list<EngineMessageArgument> arguments);

// `path` fitted into `room` characters, the zero included: the drive, a
// backslash, "..." and as much of the end as fits, from a folder boundary
// where one lies in it; empty for a room of 6 or less.
CString ShortenEngineMessagePath(const char* path, int room);

// The message box of a formatted text under the caption resource
// `captionId`, with the arrow cursor; the button pressed.
int EngineMessageBox(HWND owner, UINT style, UINT captionId, UINT textId, int partCount,
                     std::initializer_list<EngineMessageArgument> arguments);

// The engine's message sink: type 0 hint, 1 warning, 2 error, 3 fatal
// error, shown under its caption with its icon; other types are ignored.
// Always 1.
int ShowEngineMessage(int type, const char* text);
