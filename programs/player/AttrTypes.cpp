/*
 * Turns short text descriptions into arrays that map an attribute index to its encoding type, one
 * array for each element class and each kind of nested record. The maps are built on first use and
 * then stay constant, so the pointers handed out by ClassAttrTypes and RecordKindTypes remain
 * valid while the program runs. A wrong letter here shifts the reading of all later values in a
 * record, since a value's size follows from its type.
 */
#include "programs/player/AttrTypes.h"

#include <cstdlib>
#include <map>

namespace {

// "0-3I 4B": indexes (single or a range) each followed by its type letter.
AttrTypeTable Parse(const char* text) {
  // Indexes the text doesn't name stay Unknown, which makes the attribute store refuse them. A
  // later item overrides an earlier one for the same index.
  AttrTypeTable table{};
  const char* p = text;
  while (*p != 0) {
    while (*p == ' ') ++p;
    if (*p == 0) break;
    char* end = nullptr;
    const long first = std::strtol(p, &end, 10);
    long last = first;
    p = end;
    // A range covers both ends: "13-21I" marks nine attributes.
    if (*p == '-') {
      last = std::strtol(p + 1, &end, 10);
      p = end;
    }
    AttrType type = AttrType::Unknown;
    switch (*p++) {
      case 'I': type = AttrType::Int; break;
      case 'R': type = AttrType::Record; break;
      case 'E': type = AttrType::ElementList; break;
      case 'L': type = AttrType::RecordList; break;
      case 'B': type = AttrType::Blob; break;
      case 'F': type = AttrType::Flag; break;
      default: break;
    }
    for (long i = first; i <= last && i <= kMaxAttrIndex; ++i) table[static_cast<size_t>(i)] = type;
  }
  return table;
}

// Most classes share these attributes, and index 2 is separate because several of them lack it.
// The trailing space keeps the joined string literals apart.
#define UNIV_NO2 "0I 1I 3R 4R 5I 6B 7B 8R 9I 10I 32L 33F "
#define UNIV_ALL "2R " UNIV_NO2
#define BTTN_ALL UNIV_ALL "11I 12R 13I 14R "

struct ClassEntry {
  DWORD tag;
  const char* types;
};

// Indexes 0 to 10 have the same type wherever a class names them, and ConvertElement relies on
// this when it changes an element's tag.
constexpr ClassEntry kAttrTypesClasses[] = {
    {MakeTag("APPL"), "0I 1I 3R 4R 5I 6B 9I 10I 11I 12B 13B 14B 15E 16L 17L 18L 19B 20I 21B 22I 23B 24I 25R 26B "
                      "27B 28R 29B 30L"},
    {MakeTag("SIDE"), "3R 6B 7B 8R 11I 12E 13B 14I 15B 16B 21R 22R 23R"},
    {MakeTag("UNIV"), UNIV_ALL},
    {MakeTag("TEXT"), UNIV_ALL "11I 12R 13-21I 22R 23R 24I 25I"},
    {MakeTag("IMAG"), UNIV_NO2 "11I 12I 13I 14I 22B"},
    {MakeTag("VECT"), "0I 1I 3R 4R 5I 6B 7B 8R 9I 10I 11I 12B 13B 22I"},
    {MakeTag("MOVI"), UNIV_NO2 "11B 22I 23I"},
    {MakeTag("LINE"), "2R 3R 5I 6B 7B 8R 9I 10I 22I"},
    {MakeTag("WOBJ"), UNIV_ALL "11B 12I 13I 14I 15I 16R 17I 18R 22I"},
    {MakeTag("CLIP"), UNIV_NO2 "11I 12I 13B"},
    {MakeTag("FLSH"), UNIV_NO2 "11I 12I 13B"},
    {MakeTag("SCRO"), UNIV_ALL "11I 12R 13-18I 19R 20R"},
    {MakeTag("PANO"), UNIV_NO2 "11I 12I 13I 14I 15R 16I 17B 18I"},
    {MakeTag("DSEA"), "0I 1I 3R 4R 5I 6B 7B 8R 9I 10I 11B"},
    {MakeTag("ACRO"), UNIV_NO2 "11I 12B"},
    {MakeTag("IEXP"), UNIV_NO2 "11I 12B"},
    {MakeTag("BLND"), UNIV_NO2 "11I 12B"},
    {MakeTag("MPLY"), UNIV_NO2 "11I 12B"},
    {MakeTag("BTTN"), BTTN_ALL},
    {MakeTag("CHCK"), BTTN_ALL},
    {MakeTag("EFLD"), BTTN_ALL},
    {MakeTag("RADI"), BTTN_ALL "15I"},
    {MakeTag("LBOX"), BTTN_ALL "15I 16I"},
    {MakeTag("CMBO"), BTTN_ALL "15I 16I 17I"},
};

struct KindEntry {
  DWORD kind;
  const char* types;
};

// Ranges stop at 30 because bit 31 of a mask word is the continuation bit.
constexpr KindEntry kKinds[] = {
    {0x100, "0-3I"},
    {0x101, "0-3I 4B"},
    {0x102, "0-30B"},
    {0x103, "0I 1B 2I 3I 4I 5I 6B 7B 8I 9R"},
    {0x104, "0I 1B 2R 3R 4I 5I 6I 7I"},
    {0x105, "0-17B"},
    {0x106, "0B 1-4I 5B"},
    {0x107, "0-30I"},
    {0x108, "0B 1B 2F 3B"},
    {0x109, "0I 1B 2-4I 5B"},
};

// The language runs the initialiser once, even when several threads make the first call together.
const std::map<DWORD, AttrTypeTable>& Classes() {
  static const std::map<DWORD, AttrTypeTable> tables = [] {
    std::map<DWORD, AttrTypeTable> made;
    for (const ClassEntry& entry : kAttrTypesClasses) made.emplace(entry.tag, Parse(entry.types));
    return made;
  }();
  return tables;
}

const std::map<DWORD, AttrTypeTable>& Kinds() {
  static const std::map<DWORD, AttrTypeTable> tables = [] {
    std::map<DWORD, AttrTypeTable> made;
    for (const KindEntry& entry : kKinds) made.emplace(entry.kind, Parse(entry.types));
    return made;
  }();
  return tables;
}

}  // namespace

// The tag is matched as a number, so the case of its letters counts.
const AttrTypeTable* ClassAttrTypes(DWORD tag) {
  const auto found = Classes().find(tag);
  return found == Classes().end() ? nullptr : &found->second;
}

const AttrTypeTable* RecordKindTypes(DWORD kind) {
  const auto found = Kinds().find(kind);
  return found == Kinds().end() ? nullptr : &found->second;
}

// The size is fixed at 24, the number of table rows. A row added to the table appears here only
// when this size grows with it.
const std::array<DWORD, 24>& ClassTags() {
  static const std::array<DWORD, 24> tags = [] {
    std::array<DWORD, 24> made{};
    for (size_t i = 0; i < made.size(); ++i) made[i] = kAttrTypesClasses[i].tag;
    return made;
  }();
  return tags;
}
