#pragma once
// File-name masks as Windows matches them: '*' any run, '?' one character,
// ignoring case; "*.*" and "*" match every name, a mask ending in ".*" also
// matches the name without an extension, and one ending in "." matches only
// names without a dot.

#include <string_view>

namespace platform {

bool MatchesMask(std::string_view name, std::string_view mask);
bool HasWildcards(std::string_view mask);

}  // namespace platform
