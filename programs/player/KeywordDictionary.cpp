/*
 * Keeps keywords with fixed-size values in one memory block. The value size comes first, then 26
 * offsets from byte 8, one per initial letter with 0 for an empty letter, then the entries: name,
 * zero byte, value. InsertKeyword keeps the entries sorted and shifts the offsets, while lookups
 * scan only one letter's range. Inserting may move the block, so pointers into it do not last
 * beyond that.
 */
#include "platform/base/LittleEndian.h"
#include "programs/player/KeywordDictionary.h"

#include <cstring>

#include "platform/base/Utf8.h"
#include "programs/player/MemoryBlock.h"

namespace {

using le::Load32;
using le::Store32;

// Gives 0 to 25 whatever the case, so "font" and "Font" both give 5. A null or empty name, or one
// that starts with anything but a letter, gives -1.
int Bucket(const char* name) {
  if (name == nullptr) return -1;
  char first = name[0];
  if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
  return first >= 'A' && first <= 'Z' ? first - 'A' : -1;
}

DWORD BucketAt(const BYTE* dictionary, int bucket) { return Load32(dictionary + 8 + 4 * bucket); }

int KeywordDictionaryCompare(const char* a, const char* b, bool exact) {
  return exact ? std::strcmp(a, b) : utf8::CompareNoCase(a, b);
}

// The entries of one letter: from its bucket to the next non-empty one.
struct Range {
  DWORD begin;
  DWORD end;
};

// For an empty letter, begin falls back to an earlier letter's entries and only end is meaningful.
Range LetterRange(const BYTE* dictionary, int bucket) {
  const DWORD size = static_cast<DWORD>(BlockSize(dictionary));
  DWORD begin = kDictionaryEntriesAt;
  for (int i = bucket; i >= 0; --i) {
    if (BucketAt(dictionary, i) != 0) {
      begin = BucketAt(dictionary, i);
      break;
    }
  }
  DWORD end = size;
  for (int i = bucket + 1; i < 26; ++i) {
    if (BucketAt(dictionary, i) != 0) {
      end = BucketAt(dictionary, i);
      break;
    }
  }
  // Keeps end - at from wrapping below zero in the callers.
  return {begin, end < begin ? begin : end};
}

// Bytes of the entry at `at`, or 0 when it does not fit before `end`.
DWORD EntryBytes(const BYTE* dictionary, DWORD at, DWORD end) {
  const void* zero = std::memchr(dictionary + at, 0, end - at);
  if (zero == nullptr) return 0;
  // With 4-byte values, "font" takes 4 + 1 + 4 = 9 bytes.
  const DWORD bytes = static_cast<DWORD>(static_cast<const BYTE*>(zero) - (dictionary + at)) + 1 + Load32(dictionary);
  return bytes <= end - at ? bytes : 0;
}

}  // namespace

HRESULT BuildDictionary(const char* list, BYTE** dictionary, DWORD valueSize, bool exact) {
  if (list == nullptr || dictionary == nullptr) return E_INVALIDARG;
  *dictionary = BlockAlloc(kDictionaryEntriesAt);
  if (*dictionary == nullptr) return E_FAIL;
  // Only the value size is written here. The offsets are read as 0 for empty letters, so the block
  // has to arrive zeroed.
  Store32(*dictionary, valueSize);
  // The list is packed like the entries, each name followed by its value, and an empty name ends
  // it. One rejected name discards the whole dictionary.
  for (const char* name = list; *name != 0; name += std::strlen(name) + 1 + valueSize) {
    const HRESULT status = InsertKeyword(dictionary, name, exact);
    if (status != S_OK) {
      FreeDictionary(dictionary);
      return status;
    }
  }
  return S_OK;
}

HRESULT InsertKeyword(BYTE** dictionary, const char* name, bool exact) {
  if (dictionary == nullptr || *dictionary == nullptr || name == nullptr) return E_INVALIDARG;
  const int bucket = Bucket(name);
  if (bucket < 0) return E_FAIL;
  const Range range = LetterRange(*dictionary, bucket);
  const bool empty = BucketAt(*dictionary, bucket) == 0;
  DWORD at = empty ? range.end : range.begin;
  if (!empty) {
    while (at < range.end) {
      const DWORD bytes = EntryBytes(*dictionary, at, range.end);
      // Stops at the first entry that is not smaller, so a duplicate goes in front of its equal
      // and is the one a lookup finds.
      if (bytes == 0 || KeywordDictionaryCompare(reinterpret_cast<const char*>(*dictionary + at), name, exact) >= 0) break;
      at += bytes;
    }
  }
  // An empty letter's entries go where the letters after it begin.
  if (empty) {
    at = static_cast<DWORD>(BlockSize(*dictionary));
    for (int i = bucket + 1; i < 26; ++i) {
      if (BucketAt(*dictionary, i) != 0) {
        at = BucketAt(*dictionary, i);
        break;
      }
    }
  }
  const DWORD entry = static_cast<DWORD>(std::strlen(name)) + 1 + Load32(*dictionary);
  // Copies name, zero and value in one piece, so the value must directly follow the name in the
  // caller's memory.
  if (BlockInsert(dictionary, static_cast<LONG>(at), name, entry) != 0) return E_FAIL;
  // Fetched again because the insertion may have replaced the block.
  BYTE* d = *dictionary;
  if (empty) Store32(d + 8 + 4 * bucket, at);
  // Later letters move up by the new entry: after 9 bytes, offset 200 becomes 209. A letter that
  // already had entries keeps its own offset, even when the new one becomes its first.
  for (int i = bucket + 1; i < 26; ++i) {
    const DWORD offset = BucketAt(d, i);
    if (offset != 0) Store32(d + 8 + 4 * i, offset + entry);
  }
  return S_OK;
}

// Scans the letter's whole range for equality and does not rely on the sort order. The results
// point into the block, and on failure the outputs stay untouched.
HRESULT LookUpKeyword(BYTE** dictionary, const char* name, const char** foundName, BYTE** value, bool exact) {
  if (dictionary == nullptr || *dictionary == nullptr || name == nullptr) return E_INVALIDARG;
  const int bucket = Bucket(name);
  if (bucket < 0 || BucketAt(*dictionary, bucket) == 0) return E_FAIL;
  const Range range = LetterRange(*dictionary, bucket);
  for (DWORD at = range.begin; at < range.end;) {
    const DWORD bytes = EntryBytes(*dictionary, at, range.end);
    if (bytes == 0) break;
    const char* entry = reinterpret_cast<const char*>(*dictionary + at);
    if (KeywordDictionaryCompare(entry, name, exact) == 0) {
      if (foundName != nullptr) *foundName = entry;
      if (value != nullptr) *value = *dictionary + at + std::strlen(entry) + 1;
      return S_OK;
    }
    at += bytes;
  }
  return E_FAIL;
}

// Visits entries in stored order with numbers from 0. The entry at which the callback returns 0 is
// not counted. The end is read once, so the callback must not insert.
DWORD ForEachKeyword(BYTE** dictionary, KeywordCallback callback, void* user) {
  if (dictionary == nullptr || *dictionary == nullptr || callback == nullptr) return 0;
  const DWORD end = static_cast<DWORD>(BlockSize(*dictionary));
  DWORD number = 0;
  for (DWORD at = kDictionaryEntriesAt; at < end;) {
    const DWORD bytes = EntryBytes(*dictionary, at, end);
    if (bytes == 0) break;
    const char* name = reinterpret_cast<const char*>(*dictionary + at);
    if (callback(name, *dictionary + at + std::strlen(name) + 1, number, user) == 0) break;
    ++number;
    at += bytes;
  }
  return number;
}

void FreeDictionary(BYTE** dictionary) { BlockFreeRef(dictionary); }
