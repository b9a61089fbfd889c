#pragma once
// File names folded over UTF-8, with the folding of the C run-time helpers
// (ASCII plus the simple Unicode case pairs), for keys of maps and indexes;
// comparing two names is platform/base/NoCase.h's.

#include <string>
#include <string_view>

namespace platform {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with every character folded, for comparing and ordering names.
std::string FoldCase(std::string_view text);

}  // namespace platform
