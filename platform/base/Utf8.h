#pragma once
// UTF-8 plays the part of the active code page: code that steps over
// "double-byte" characters steps over whole UTF-8 sequences, and
// case-insensitive comparison of user-visible names folds ASCII plus the
// simple one-to-one Unicode case pairs of the European scripts.
//
// Malformed bytes never stop a loop: a byte that does not start a complete,
// well-formed sequence is one character of its own.

#include <cstddef>
#include <string>

namespace utf8 {

// Number of bytes of the character that starts at `s` (0 at the terminator).
size_t SequenceLength(const char* s);
// Same, for a sequence that must end before `end`.
size_t SequenceLength(const char* s, const char* end);

// Decodes the character at `s`; a malformed byte b decodes to 0xDC00 + b so
// that it stays distinct from every real character.
char32_t Decode(const char* s, const char* end, size_t* length = nullptr);
void Append(std::string& out, char32_t cp);

// Start of the character that precedes `current`, not before `start`.
const char* Previous(const char* start, const char* current);

char32_t ToLower(char32_t cp);
char32_t ToUpper(char32_t cp);
char32_t Fold(char32_t cp);

std::string ToLower(const std::string& s);
std::string ToUpper(const std::string& s);

// <0, 0, >0 comparing folded characters; at most `maxBytes` bytes of each.
int CompareNoCase(const char* a, const char* b, size_t maxBytes = static_cast<size_t>(-1));

// Bytes of the whole characters at the start of [s, s + length) that fit
// in `maxBytes`: a cut never falls inside a sequence.
size_t FitLength(const char* s, size_t length, size_t maxBytes);
// Copies what fits of [s, s + length) into `out` of `size` bytes and
// terminates it; writes nothing when `size` is 0.
void CopyTerminated(char* out, size_t size, const char* s, size_t length);

// The Windows-1252 byte of a character, or -1 when that code page has none
// (the five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for
// themselves, as the system's conversion maps them).
int ToWindows1252(char32_t cp);
// The text of Windows-1252 bytes, in UTF-8.
std::string FromWindows1252(const char* s, size_t length);
// Whether every byte of [s, s + length) belongs to a well-formed sequence.
bool IsValid(const char* s, size_t length);

std::string FromUtf16(const char16_t* s, size_t length);
std::string FromUtf16(const char16_t* s);
std::u16string ToUtf16(const char* s);
// Exactly `length` bytes, terminators included; malformed bytes become U+FFFD.
std::u16string ToUtf16(const char* s, size_t length);

}  // namespace utf8
