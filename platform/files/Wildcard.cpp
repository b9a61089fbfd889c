/*
 * Matching runs in two stages. Both strings are case-folded and cut into UTF-8 characters, then
 * compared by a matcher that backs up to the latest star. If that fails, a name without a dot is
 * tried again with the mask's trailing ".*" or "." removed.
 */
#include "platform/files/Wildcard.h"

#include <string>
#include <vector>

#include "platform/files/FoldCase.h"

namespace platform {

namespace {

// Splits UTF-8 text into whole characters, so that '?' takes one of them.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF0) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC0) n = 2;
    // A lead byte whose sequence would run past the end counts as one character, so the loop
    // always ends exactly at the end of the text.
    if (i + n > s.size()) n = 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Only the latest star is remembered; on a mismatch it swallows one more character and matching
// resumes behind it. For "abcb" against "*b", the 'b' at 1 matches but leaves text over, so the
// star grows until the 'b' at 3 ends both.
bool Glob(const std::vector<std::string_view>& name, const std::vector<std::string_view>& mask) {
  size_t n = 0, m = 0, starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == "*") {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == "?" || mask[m] == name[n])) {
      ++n, ++m;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == "*") ++m;
  return m == mask.size();
}

}  // namespace

bool HasWildcards(std::string_view mask) { return mask.find_first_of("*?") != std::string_view::npos; }

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*" || mask == "*.*") return true;
  const std::string foldedName = FoldCase(name);
  const std::string foldedMask = FoldCase(mask);
  if (Glob(Characters(foldedName), Characters(foldedMask))) return true;
  const bool hasDot = name.find('.') != std::string_view::npos;
  // "readme" fails against "readme.*" above, then matches here as "readme".
  if (foldedMask.size() >= 2 && foldedMask.compare(foldedMask.size() - 2, 2, ".*") == 0 && !hasDot)
    return Glob(Characters(foldedName), Characters(std::string_view(foldedMask).substr(0, foldedMask.size() - 2)));
  if (!foldedMask.empty() && foldedMask.back() == '.' && !hasDot)
    return Glob(Characters(foldedName), Characters(std::string_view(foldedMask).substr(0, foldedMask.size() - 1)));
  return false;
}

}  // namespace platform
