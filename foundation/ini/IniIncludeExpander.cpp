#include "foundation/ini/IniIncludeExpander.h"

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/ini/IniFileLines.h"
#include "platform/base/CRT.h"

namespace {

// "$include<name>" after removing every blank, CR and LF anywhere in the line.
bool IncludeName(std::string_view line, std::string& name) {
  if (line.find('$') == std::string_view::npos) return false;
  std::string squeezed;
  squeezed.reserve(line.size());
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') squeezed += c;
  static constexpr char kPrefix[] = "$include<";
  constexpr size_t kPrefixLength = sizeof(kPrefix) - 1;
  if (squeezed.size() <= kPrefixLength) return false;
  if (_strnicmp(squeezed.c_str(), kPrefix, kPrefixLength) != 0) return false;
  const size_t close = squeezed.find('>', kPrefixLength);
  if (close == std::string::npos) return false;
  name = squeezed.substr(kPrefixLength, close - kPrefixLength);
  return true;
}

// An include names a file in the main file's folder or below it: an
// absolute name, a drive, or ".." that climbs above the folder would let a
// downloaded skin reach any file of the machine.
bool StaysInsideFolder(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
  int depth = 0;
  size_t begin = 0;
  while (begin <= name.size()) {
    size_t end = name.find_first_of("\\/", begin);
    if (end == std::string::npos) end = name.size();
    const std::string_view part(name.data() + begin, end - begin);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    begin = end + 1;
  }
  return true;
}

}  // namespace

bool IncludeExpander::Expand(const std::vector<std::string_view>& lines, int level, std::vector<std::string_view>& out) {
  bool dropIncludes = false;
  std::string name;
  for (const auto& line : lines) {
    if (!Spend(line.size() + kLineCost)) return false;
    if (!IncludeName(line, name)) {
      out.push_back(line);
      continue;
    }
    if (!Spend(kIncludeCost)) return false;
    // Beyond the deepest level, this and every later include of the file vanish.
    if (dropIncludes || level >= CRVIniFileReader::kMaxIncludeLevel) {
      dropIncludes = true;
      continue;
    }
    if (!StaysInsideFolder(name)) continue;
    const std::vector<std::string_view>* included = Lines(m_folder + name);
    if (m_exhausted) return false;
    if (included && !Expand(*included, level + 1, out)) return false;
  }
  return true;
}

bool IncludeExpander::Spend(size_t amount) {
  if (amount > m_budget) {
    m_exhausted = true;
    return false;
  }
  m_budget -= amount;
  return true;
}

const std::vector<std::string_view>* IncludeExpander::Lines(const std::string& path) {
  auto it = m_files.find(path);
  if (it == m_files.end()) {
    File file;
    file.ok = CRVIniFileIO::ReadFile(path.c_str(), file.data) == 0 && Spend(file.data.size());
    it = m_files.emplace(path, std::move(file)).first;
    if (it->second.ok) SplitIniFileLines(it->second.data, it->second.lines);
  }
  return it->second.ok ? &it->second.lines : nullptr;
}
