#pragma once
// Case-insensitive comparison of file names as Windows does it: ASCII plus
// the simple case folding of the Latin, Greek and Cyrillic letters, over
// UTF-8 text. Bytes that are not valid UTF-8 compare as they are.

#include <string>
#include <string_view>

namespace platform {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name with every letter folded to lower case.
std::string FoldCase(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace platform
