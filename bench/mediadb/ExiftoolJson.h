#pragma once
// What `exiftool -json` prints: an array of one object per file, each tag
// a name and a value. Values are kept as text (strings unescaped, numbers
// as written); lists and groups are kept as their raw JSON text.

#include <map>
#include <string>
#include <vector>

namespace lumira::bench {

using ExiftoolRecord = std::map<std::string, std::string>;

// Throws std::runtime_error on text that is no such array.
std::vector<ExiftoolRecord> ReadExiftoolJson(const std::string& text);

}  // namespace lumira::bench
