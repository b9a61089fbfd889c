#pragma once
// The records of a presentation: element classes by tag, the encoding type
// of every attribute of each class and of each kind of nested record, and
// the events an element can receive. The records carry no type
// information; these tables are the only key to their bytes.

#include <array>
#include <cstdint>

#include "platform/base/WinTypes.h"

enum class AttrType : uint8_t {
  Unknown = 0,
  Int = 1,
  Record = 2,
  ElementList = 3,
  RecordList = 4,
  Blob = 5,
  Flag = 6,
};

// A tag as a little-endian number: the first letter in the low byte.
constexpr DWORD MakeTag(const char (&letters)[5]) {
  return static_cast<DWORD>(static_cast<uint8_t>(letters[0])) |
         static_cast<DWORD>(static_cast<uint8_t>(letters[1])) << 8 |
         static_cast<DWORD>(static_cast<uint8_t>(letters[2])) << 16 |
         static_cast<DWORD>(static_cast<uint8_t>(letters[3])) << 24;
}

constexpr DWORD kTagAPPL = MakeTag("APPL");
constexpr DWORD kTagSIDE = MakeTag("SIDE");
constexpr DWORD kTagUNIV = MakeTag("UNIV");
constexpr DWORD kTagTEXT = MakeTag("TEXT");
constexpr DWORD kTagIMAG = MakeTag("IMAG");

// RecordKind: which field types an attribute record follows.
enum RecordKind : DWORD {
  kKindBorder = 0x100,
  kKindShape = 0x101,
  kKindLanguageText = 0x102,
  kKindFont = 0x103,
  kKindPageEntry = 0x104,
  kKindEventScripts = 0x105,
  kKindUnused106 = 0x106,
  kKindLanguageInt = 0x107,
  kKindProtection = 0x108,
  kKindMotionKey = 0x109,
};

// Attribute indexes run to 127 (four mask words); 31, 63, 95 are the
// continuation bits.
constexpr int kMaxAttrIndex = 127;
using AttrTypeTable = std::array<AttrType, kMaxAttrIndex + 1>;

// Null for a tag or kind the tables do not know.
const AttrTypeTable* ClassAttrTypes(DWORD tag);
const AttrTypeTable* RecordKindTypes(DWORD kind);
// The 24 class tags in table order.
const std::array<DWORD, 24>& ClassTags();

// EventId: 0 onConstruct .. 16 onInput.
constexpr int kEventCount = 17;
enum EventId : int {
  kOnConstruct = 0,
  kOnDestruct = 1,
  kOnLeftDown = 2,
  kOnLeftUp = 3,
  kOnTimer = 11,
  kOnKeyUp = 12,
  kOnKeyDown = 13,
  kOnPlayEnd = 14,
  kOnAudioStep = 15,
  kOnInput = 16,
};
