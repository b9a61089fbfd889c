#pragma once
// The authoring runtime the packager builds presentations with: element
// and attribute records in the player's file layout, picture files read
// as Blob values, whole files loaded and saved. Records are the player's
// memory blocks, so every operation of the attribute store applies to them.

#include "platform/base/WinTypes.h"
#include "programs/player/AttributeStore.h"

// Pictures and descriptions come from the user's drives: anything larger
// is refused before it is read.
constexpr DWORD kMaxPackedFileBytes = 256u << 20;

// 0 and a new record of the tag without attributes; otherwise an error code.
DWORD CreateGvpObject(DWORD tag, BYTE** record);
// The attribute set or replaced; 0 on success.
DWORD InsertTagParam(BYTE** record, int index, AttrValue value);
// The attribute's value (the integer, or the u32 byte count), or null.
const BYTE* QueryTagParamExists(const BYTE* record, int index);
BYTE* CreateEmptyDesc();
DWORD InsertDescParam(BYTE** attrRecord, int index, AttrValue value, DWORD kind);
// 0 and the whole file in a new block; otherwise a system error code.
DWORD LoadFile(LPCSTR path, BYTE** data, DWORD* size);
// The picture's format code for image attribute 14 (1 JPEG, 2 BMP, the
// kinds the player draws), taken from the file's first bytes; 0 otherwise.
DWORD GetGvpFileType(LPCSTR path);
// A block holding a u32 byte count and the whole file, ready as a Blob
// value; null when it cannot be read.
BYTE* GetFileGvpAlloc(LPCSTR path);
// Decimal digits only; false for anything else or a value past 32 bits.
bool StringToBinary(const char* digits, DWORD* value);
// A Blob value of the text with its terminating zero.
BYTE* TextBlob(const char* text);
