#pragma once
// The Exif fields of a picture as the information pages list them: every
// field with a value, by name in ascending order with case ignored; a field
// whose name equals an earlier one's goes in front of it.

#include <string>
#include <utility>
#include <vector>

using ExifNameValue = std::pair<std::string, std::string>;

// Empty when no Exif library is available or the file has no Exif block.
std::vector<ExifNameValue> ReadSortedExifFields(const char* path);
