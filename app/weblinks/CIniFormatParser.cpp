/*
 * Parses a bounded link list into a map of sections and can write one section of it to an ini
 * file. Parse must run first; Section and WriteTo work on what it kept. Hitting a bound does not
 * stop the parsing: the excess is skipped and the result turns false.
 */
#include "app/weblinks/CIniFormatParser.h"

#include "foundation/ini/CRVIniFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool CIniFormatParser::Parse(const std::string& text) {
  m_sections.clear();
  bool complete = text.size() <= kMaxText;
  // Only the first kMaxText characters are looked at; the rest is never split into lines.
  const size_t end = complete ? text.size() : kMaxText;
  Keys* current = nullptr;
  size_t start = 0;
  while (start < end) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos || stop > end) stop = end;
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    if (line.size() > kMaxLine) {
      complete = false;
      continue;
    }
    while (!line.empty() && IsBlank(line.back())) line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string name = line.substr(1, line.size() - 2);
      if (!m_sections.count(name) && m_sections.size() >= kMaxSections) {
        complete = false;
        // Without a current section the keys that follow are dropped; otherwise they would end up
        // in the section before the refused one.
        current = nullptr;
        continue;
      }
      // A section named again starts over.
      current = &m_sections[name];
      current->clear();
      continue;
    }
    const size_t last = line.rfind('=');
    if (!current || last == std::string::npos) continue;
    // For "a=b=c" last is 3 and before is 1, which gives key "b" and value "c". With last at 0,
    // last - 1 would wrap round to npos and the search would find the same "=" again, hence the
    // separate case.
    const size_t before = last == 0 ? std::string::npos : line.rfind('=', last - 1);
    const size_t keyStart = before == std::string::npos ? 0 : before + 1;
    const std::string key = line.substr(keyStart, last - keyStart);
    if (key.empty()) continue;
    // The bound stops new keys only; a key already present can still get a new value, so the last
    // one wins.
    if (!current->count(key) && current->size() >= kMaxKeys) {
      complete = false;
      continue;
    }
    (*current)[key] = line.substr(last + 1);
  }
  return complete;
}

const CIniFormatParser::Keys* CIniFormatParser::Section(const std::string& section) const {
  const auto it = m_sections.find(section);
  return it == m_sections.end() ? nullptr : &it->second;
}

bool CIniFormatParser::WriteTo(const char* iniPath, const std::string& section) const {
  const Keys* keys = Section(section);
  CRVIniFile ini;
  if (!keys || !ini.CRVIniFileOpen(iniPath)) return false;
  bool written = true;
  // WriteString stands before && so that a failed write does not keep the remaining keys from
  // being written. Flush comes first below for the same reason.
  for (const auto& [key, value] : *keys) written = ini.WriteString(section.c_str(), key.c_str(), value.c_str()) && written;
  return ini.Flush() && written;
}
