#pragma once
// The key of stored network-share passwords, so that they do not stand in
// the settings as plain text. Its 48-byte key string is random per user,
// made on first use and kept in the user's secret store (the desktop's
// secret service, else a file only the user may read), never in the program
// and never in a settings file. Whoever can read the user's secrets can
// read the passwords: the scrambling only keeps them out of plain sight in
// the settings.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CCryptKey;

// Longest password kept: its scrambled buffer is twice as long.
constexpr int kMaxSharePasswordLength = 256;

// The user's key, made and kept on first use; null when no secret store
// could keep it (then no password is stored).
CCryptKey* GetSharePasswordKey();

// The password in a zero-filled buffer of twice its length, scrambled, as
// Base64 text. False for a longer password or without a key.
bool ScrambleSharePassword(LPCSTR password, CString& stored);
// The password back from the stored text; false when it does not decode to
// a buffer this key made.
bool UnscrambleSharePassword(LPCSTR stored, CString& password);
