/*
 * Looks up texts by number in a table that is read from disk on the first Find and kept in memory.
 * One mutex guards path, flag and map; the methods ending in Locked expect the caller to hold it.
 * SetPath drops the loaded table, so the next Find reads the new file.
 */
#include "platform/base/ResourceStrings.h"

#include "platform/base/ProgramFile.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ProgramFolderOrHere() {
  const std::string folder = platform::ProgramDataLinuxFolder();
  return folder.empty() ? std::string(".") : folder;
}

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept. Unknown pairs such as "\q"
    // keep both characters.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 'n') out += '\n';
    else if (next == 't') out += '\t';
    else if (next == 'r') out += '\r';
    else if (next == '\\') out += '\\';
    else out += '\\', out += next;
  }
  return out;
}

}  // namespace

ResourceStrings& ResourceStrings::Instance() {
  static ResourceStrings instance;
  return instance;
}

void ResourceStrings::SetPath(const std::string& linuxPath) {
  std::lock_guard lock(m_mutex);
  m_path = linuxPath;
  m_loaded = false;
  m_strings.clear();
}

std::string ResourceStrings::GetPath() const {
  std::lock_guard lock(m_mutex);
  // The mutex is not recursive, so LoadLocked, which runs under it, calls PathLocked and not
  // GetPath.
  return PathLocked();
}

std::string ResourceStrings::PathLocked() const {
  return m_path.empty() ? ProgramFolderOrHere() + "/strings.txt" : m_path;
}

std::optional<std::string> ResourceStrings::Find(UINT id) {
  std::lock_guard lock(m_mutex);
  if (!m_loaded) LoadLocked();
  const auto it = m_strings.find(id);
  if (it == m_strings.end()) return std::nullopt;
  return it->second;
}

void ResourceStrings::LoadLocked() {
  // Set before the file is opened, so a missing table is not tried again at each lookup.
  m_loaded = true;
  std::ifstream in(PathLocked(), std::ios::binary);
  if (!in) return;
  std::ostringstream content;
  content << in.rdbuf();
  m_strings = Parse(content.str());
}

std::map<UINT, std::string> ResourceStrings::Parse(const std::string& content) {
  std::map<UINT, std::string> strings;
  std::istringstream lines(content);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    // With the byte order mark left in place, the first line's id would fail the digit test.
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos) continue;
    const std::string id = line.substr(0, tab);
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    // strtoull reports overflow through errno but does not clear it on success.
    errno = 0;
    const unsigned long long value = std::strtoull(id.c_str(), nullptr, 10);
    if (errno != 0 || value > 0xFFFFFFFFull) continue;
    // The cut is at the first tab; later ones belong to the text.
    strings[static_cast<UINT>(value)] = Unescape(line.substr(tab + 1));
  }
  return strings;
}
