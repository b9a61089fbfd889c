#pragma once
// The tags of a media container (Windows Media and the other formats that
// FFmpeg writes): rewritten by copying every stream unchanged into a new
// file with the new tags, which then replaces the old file. A failed write
// leaves the old file as it was.

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Keys as FFmpeg names them ("title", "artist", "album", "genre", "comment",
// "track", "date"); an empty value removes the tag. `path` is in drive form.
bool RewriteContainerTags(const std::string& path, const std::vector<std::pair<std::string, std::string>>& tags);

}  // namespace platform
