#pragma once
// The lines of a text playlist (M3U, M3X, PLS): UTF-8 when the file is
// valid UTF-8, else Windows-1252; each line without its line end and cut to
// `maxLine` bytes, as the readers of these lists always did.

#include <cstddef>
#include <string>
#include <vector>

namespace textlist {

// Lists of other players are small; anything far larger is not one.
constexpr size_t kMaxListBytes = 16u << 20;

// False when the file cannot be read.
bool ReadLines(const char* path, size_t maxLine, std::vector<std::string>& lines);
// Lines of text already read (the same decoding and cut).
void SplitLines(const std::string& data, size_t maxLine, std::vector<std::string>& lines);

// The folder part of a path in the program's form, with its trailing '\';
// empty when the path has none.
std::string FolderOf(const std::string& path);

// A path of a list in the program's form: an absolute Linux path in drive
// form, '/' as a separator like '\'. `folder` (with its trailing '\') is
// put before a path without drive; `relative` is set when such a path has a
// folder part of its own.
std::string ResolveListPath(const std::string& text, const std::string& folder, bool cutExtension, bool& relative);

}  // namespace textlist
