#pragma once
// File URIs as the desktop exchanges them (text/uri-list, the clipboard,
// drag and drop): "file://" plus the percent-encoded Linux path.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string PathToFileUri(std::string_view linuxPath);
// The Linux path of a local file URI ("file:///p", "file://localhost/p");
// false for other schemes, other hosts, relative paths and bad escapes
// (a %00 included).
bool FileUriToPath(std::string_view uri, std::string& linuxPath);
// The URIs of a text/uri-list (lines ending in CR LF or LF; '#' lines are
// comments), in order; at most `maxUris` of them, so that a caller asking
// for one more than it accepts learns that a list is too long.
std::vector<std::string> SplitUriList(std::string_view list, size_t maxUris = SIZE_MAX);

}  // namespace platform
