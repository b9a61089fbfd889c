#pragma once
// A dictionary of names with fixed-size values in one memory block: the
// value size, a reserved word, 26 bucket offsets for the first letters A
// to Z, then from byte 112 the entries (name, its zero, the value) grouped
// by first letter and sorted within each letter. Lookups scan one letter.

#include "platform/base/WinTypes.h"

constexpr DWORD kDictionaryEntriesAt = 112;

// `list`: names each followed by value-size bytes of value, ended by an
// empty name. Case-insensitive order and lookup unless `exact`.
HRESULT BuildDictionary(const char* list, BYTE** dictionary, DWORD valueSize, bool exact);
// `name` is followed by its value, as in a build list.
HRESULT InsertKeyword(BYTE** dictionary, const char* name, bool exact);
HRESULT LookUpKeyword(BYTE** dictionary, const char* name, const char** foundName, BYTE** value, bool exact);
using KeywordCallback = int (*)(const char* name, BYTE* value, DWORD number, void* user);
DWORD ForEachKeyword(BYTE** dictionary, KeywordCallback callback, void* user);
void FreeDictionary(BYTE** dictionary);
