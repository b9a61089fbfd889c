#pragma once
// Comparing texts without regard to case, in the two meanings the program
// needs; pick by what the text is, never by what happens to be in it.
//
//   utf8::   names users see and type: file and folder names, paths, titles,
//            tags, album and account names. ASCII plus the simple one-to-one
//            Unicode case pairs of utf8::Fold, so "Ärger" equals "ÄRGER".
//   ascii::  words of a protocol or a format: MIME types, URI schemes, host
//            names, switch names, markup tags, file-type extensions, ini
//            section and key names. Only A-Z and a-z meet; every other byte
//            stands for itself, so "Ä" and "ä" stay different.
//
// Both order by the folded value (utf8:: by code point, ascii:: by byte),
// as the C run-time's _mbsicmp and _stricmp do. A byte that does not start a
// well-formed sequence is one character of its own and equals only itself.
// A prefix or suffix matches as many bytes of the text as it has itself, so
// the caller may cut the text there, and never begins or ends inside one of
// the text's characters.

#include <string_view>

namespace utf8 {

bool EqualNoCase(std::string_view a, std::string_view b);
bool LessNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// The order of LessNoCase for std::map and std::set.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return LessNoCase(a, b); }
};

}  // namespace utf8

namespace ascii {

bool EqualNoCase(std::string_view a, std::string_view b);
bool LessNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// The order of LessNoCase for std::map and std::set.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return LessNoCase(a, b); }
};

}  // namespace ascii
