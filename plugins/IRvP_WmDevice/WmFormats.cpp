/*
 * Translates by linear search through constant tables: format code to media types, MIME type to
 * media types, and media type back to format code. The two Add functions collect into a
 * WmMediaList, so calling them for each format or MIME type a device names builds its whole list
 * without duplicates. The directions are separate tables and need not mirror each other: 0x300B
 * gives 18, 19 and 4, yet type 4 is written as 0x3009. The Is functions keep their own sets and do
 * not read the tables.
 */
#include "plugins/IRvP_WmDevice/WmFormats.h"

#include <algorithm>
#include <initializer_list>

#include "platform/base/CRT.h"

namespace {

// An initializer_list only refers to its elements. Those of the constant tables live as long as
// the tables; a row copied from a temporary would be left without them.
struct FormatTypes {
  uint32_t code;
  std::initializer_list<int32_t> types;
};

// -1: accept any.
const FormatTypes kFormatTable[] = {
    {0x3000, {-1}}, {0x3800, {-1}}, {0xB900, {-1}}, {0xB980, {-1}},
    {0xFFFFFFFF, {27}},
    {0x3003, {37}}, {0x3004, {38}}, {0x3005, {39}}, {0x3007, {40}},
    {0x3008, {3}}, {0x3009, {4}}, {0x300A, {6}}, {0x300B, {18, 19, 4}}, {0x300C, {41}},
    {0x3801, {42}}, {0x380F, {42}}, {0x3810, {42}},
    {0x3802, {43}}, {0x380D, {43}}, {0x380E, {43}},
    {0x3803, {44}}, {0x3804, {45}}, {0x3805, {46}},
    {0x3807, {47}}, {0x3808, {48}}, {0x3809, {49}}, {0x380A, {50}}, {0x380B, {51}},
    {0xB881, {52}},
    {0xB901, {26, 32}}, {0xB902, {24}}, {0xB903, {34}}, {0xB906, {36}},
    {0xB981, {17}}, {0xB982, {34}}, {0xB983, {53}},
    {0xBA01, {8, 54, 55, 56}}, {0xBA02, {8, 54}}, {0xBA03, {8, 55}}, {0xBA04, {8, 56}},
    {0xBA05, {8, 55, 56}},
    {0xBA10, {8, 57}}, {0xBA11, {8, 58}}, {0xBA12, {8, 59}}, {0xBA13, {8, 60}}, {0xBA14, {8, 61}},
    {0xBA82, {62}}, {0xBA83, {63}},
};

struct MimeTypes {
  const char* mime;
  std::initializer_list<int32_t> types;
};

const MimeTypes kMimeTable[] = {
    {"audio/mpeg", {19, 18, 4}}, {"audio/mp3", {4}},           {"audio/x-wav", {3}},
    {"audio/x-ms-wma", {26, 32}}, {"application/x-ogg", {24}}, {"application/ogg", {24}},
    {"application/flac", {36}},   {"*/*", {-1}},
};

struct TypeFormat {
  std::initializer_list<int32_t> types;
  uint32_t code;
};

// The first row that names a type counts.
const TypeFormat kTypeTable[] = {
    {{3}, 0x3008},  {{4}, 0x3009},  {{23, 6}, 0x300A}, {{18, 21, 20}, 0x300B}, {{17}, 0xB981},
    {{27, 42}, 0x3801}, {{43}, 0x380D}, {{44}, 0x3803}, {{45}, 0x3804}, {{46}, 0x3805},
    {{47}, 0x3807}, {{48}, 0x3808}, {{49}, 0x3809}, {{50}, 0x380A}, {{51}, 0x380B},
    {{52}, 0xB881}, {{26, 32}, 0xB901}, {{41}, 0x300C}, {{40}, 0x3007}, {{36}, 0xB906},
    {{24}, 0xB902}, {{34}, 0xB903},
};

// A negative entry is a marker, not a type: it sets acceptAny and stays out of the list. Nothing
// here clears the flag again, so one such row is enough.
void AddAll(std::initializer_list<int32_t> types, WmMediaList& list) {
  for (int32_t type : types) {
    if (type < 0)
      list.acceptAny = true;
    else
      list.Add(type);
  }
}

bool In(std::initializer_list<int32_t> set, int32_t value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

}  // namespace

void WmMediaList::Add(int32_t type) {
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

// A code without a row adds nothing.
void AddMediaTypesOfFormat(uint32_t code, WmMediaList& list) {
  for (const FormatTypes& row : kFormatTable)
    if (row.code == code) return AddAll(row.types, list);
}

void AddMediaTypesOfMime(const std::string& mime, WmMediaList& list) {
  for (const MimeTypes& row : kMimeTable)
    if (_stricmp(row.mime, mime.c_str()) == 0) return AddAll(row.types, list);
}

// Types 27 and 42 share a row and both give 0x3801; type 2 is in no row and gives 0x3000.
uint32_t FormatOfMediaType(int32_t type) {
  for (const TypeFormat& row : kTypeTable)
    if (In(row.types, type)) return row.code;
  return kFormatUndefined;
}

bool IsAudioMediaType(int32_t type) { return In({2, 3, 4, 19, 22, 24, 26, 31, 32, 34, 35, 36, 53}, type); }
bool IsVideoMediaType(int32_t type) { return In({5, 6, 12, 13, 16, 17, 18, 20, 21, 23, 29, 30}, type); }
bool IsPictureMediaType(int32_t type) { return type == 27 || (type >= 42 && type <= 52); }
bool IsAudioFormat(uint32_t code) {
  return code == 0x3008 || code == 0x3009 || code == 0xB901 || code == 0xB902 || code == 0xB903 || code == 0xB906 ||
         code == 0xB982 || code == 0xB983;
}
// The undefined image code 0x3800 lies just below the range and answers false.
bool IsImageFormat(uint32_t code) { return code >= 0x3801 && code <= 0x3810 && code != 0x3806 && code != 0x380C; }
bool IsVideoFormat(uint32_t code) { return code == 0x300A || code == 0x300B || code == 0x300C || code == 0xB981; }
