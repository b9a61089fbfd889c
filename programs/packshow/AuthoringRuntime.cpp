/*
 * Gives the packager a small set of calls for building records and loading files, mostly by
 * passing them on to the player's attribute store and file functions. The record calls return the
 * store's result codes as DWORD, with 0 for success. Loaded files and text values come back as
 * blocks that the caller must free.
 */
#include "programs/packshow/AuthoringRuntime.h"

#include <cstring>

#include "platform/base/LittleEndian.h"
#include "platform/base/WinError.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/PlayerFiles.h"

DWORD CreateGvpObject(DWORD tag, BYTE** record) {
  if (record == nullptr) return kFileInvalidArgument;
  return static_cast<DWORD>(NewElement(tag, record));
}

DWORD InsertTagParam(BYTE** record, int index, AttrValue value) {
  return static_cast<DWORD>(SetAttr(record, index, value));
}

const BYTE* QueryTagParamExists(const BYTE* record, int index) { return GetAttr(record, index); }

BYTE* CreateEmptyDesc() { return NewAttrRecord(); }

DWORD InsertDescParam(BYTE** attrRecord, int index, AttrValue value, DWORD kind) {
  return static_cast<DWORD>(SetRecordAttr(attrRecord, index, value, kind));
}

DWORD LoadFile(LPCSTR path, BYTE** data, DWORD* size) {
  const DWORD code = ReadWholeFile(path, data, size);
  if (code == 0 && *size > kMaxPackedFileBytes) {
    BlockFreeRef(data);
    *size = 0;
    return ERROR_INVALID_DATA;
  }
  return code;
}

DWORD GetGvpFileType(LPCSTR path) {
  HANDLE file = nullptr;
  if (FileOpen(path, kFileRead, &file) != 0) return 0;
  BYTE head[3] = {};
  const DWORD code = FileReadAt(file, 0, head, sizeof head);
  FileClose(&file);
  // A file that cannot be opened or read gives 0, just like an unknown format.
  if (code != 0) return 0;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return 1;
  if (head[0] == 'B' && head[1] == 'M') return 2;
  return 0;
}

BYTE* GetFileGvpAlloc(LPCSTR path) {
  BYTE* bytes = nullptr;
  DWORD size = 0;
  if (LoadFile(path, &bytes, &size) != 0) return nullptr;
  // Opens a four-byte gap in front of the contents for the count; the size limit in LoadFile keeps
  // the sum far below 32 bits.
  if (BlockInsert(&bytes, 0, nullptr, 4) != 0) {
    BlockFree(bytes);
    return nullptr;
  }
  le::Store32(bytes, size);
  BYTE* value = bytes;
  return value;
}

bool StringToBinary(const char* digits, DWORD* value) {
  if (digits == nullptr || value == nullptr || *digits == '\0') return false;
  unsigned long long number = 0;
  for (const char* at = digits; *at != '\0'; ++at) {
    if (*at < '0' || *at > '9') return false;
    number = number * 10 + static_cast<unsigned>(*at - '0');
    // Testing after every digit keeps the 64-bit number from overflowing: it is at most 4294967295
    // before the next multiplication. "4294967296" fails here and leaves *value untouched.
    if (number > 0xFFFFFFFFull) return false;
  }
  *value = static_cast<DWORD>(number);
  return true;
}

BYTE* TextBlob(const char* text) {
  // The zero is counted: "abc" gives a count of 4 and a block of 8 bytes.
  const DWORD length = static_cast<DWORD>(std::strlen(text)) + 1;
  BYTE* value = BlockAlloc(4 + length);
  if (value == nullptr) return nullptr;
  le::Store32(value, length);
  std::memcpy(value + 4, text, length);
  return value;
}
