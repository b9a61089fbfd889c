/*
 * Edits key files of the desktop entry kind without disturbing what it does not change. Parse
 * splits the text into lines, each kept with the group and key it belongs to; lookups and edits
 * work on that list, and Text joins it again. Comments, blank lines and order therefore survive a
 * load and save, while line ends become a single newline.
 */
#include "foundation/system/CDesktopEntryFile.h"

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/WinError.h"

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

void CDesktopEntryFile::Parse(const std::string& text) {
  m_lines.clear();
  std::string group;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    const std::string trimmed = Trimmed(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      group = trimmed.substr(1, trimmed.size() - 2);
      // The header line carries its own group but an empty key, so Keys skips it and Set counts
      // the group as present.
      m_lines.push_back({group, {}, line});
      continue;
    }
    std::string key;
    const size_t equals = line.find('=');
    // Comments, blank lines and lines without an equals sign get an empty key and are merely
    // carried along. A localised key such as Name[de] is a key of its own.
    if (!trimmed.empty() && trimmed.front() != '#' && equals != std::string::npos) key = Trimmed(line.substr(0, equals));
    m_lines.push_back({group, key, line});
  }
}

std::string CDesktopEntryFile::Text() const {
  std::string text;
  for (const Line& line : m_lines) text += line.text + "\n";
  return text;
}

bool CDesktopEntryFile::Load(const std::string& path) {
  m_lines.clear();
  // A missing file is an empty one, not a failure; false means it exists but could not be read.
  if (!CRVIniFileIO::FileExists(path.c_str())) return true;
  std::string text;
  if (CRVIniFileIO::ReadFile(path.c_str(), text) != ERROR_SUCCESS) return false;
  Parse(text);
  return true;
}

bool CDesktopEntryFile::Save(const std::string& path) const {
  return CRVIniFileIO::WriteFileAtomically(path.c_str(), Text(), nullptr) == ERROR_SUCCESS;
}

bool CDesktopEntryFile::Get(const std::string& group, const std::string& key, std::string& value) const {
  for (const Line& line : m_lines) {
    if (line.key != key || line.group != group) continue;
    // Cut at the first equals sign, so a value may contain more of them.
    value = Trimmed(line.text.substr(line.text.find('=') + 1));
    return true;
  }
  return false;
}

void CDesktopEntryFile::Set(const std::string& group, const std::string& key, const std::string& value) {
  const std::string text = key + "=" + value;
  size_t insertAt = m_lines.size();
  bool groupSeen = false;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].group != group) continue;
    // Only the first line with the key changes, the same one Get reads.
    if (m_lines[i].key == key) {
      m_lines[i].text = text;
      return;
    }
    groupSeen = true;
    // After the group's last entry, before blank lines that close it.
    if (!Trimmed(m_lines[i].text).empty()) insertAt = i + 1;
  }
  if (!groupSeen) {
    // The separating blank line counts as part of the group before it.
    if (!m_lines.empty() && !Trimmed(m_lines.back().text).empty()) m_lines.push_back({m_lines.back().group, {}, ""});
    m_lines.push_back({group, {}, "[" + group + "]"});
    insertAt = m_lines.size();
  }
  // With [A], x=1, a blank line and [B], a new key of A goes in at index 2, above the blank line.
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{group, key, text});
}

void CDesktopEntryFile::Remove(const std::string& group, const std::string& key) {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].group == group && m_lines[i].key == key) {
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

std::vector<std::string> CDesktopEntryFile::Keys(const std::string& group) const {
  std::vector<std::string> keys;
  for (const Line& line : m_lines)
    if (line.group == group && !line.key.empty()) keys.push_back(line.key);
  return keys;
}

std::string CDesktopEntryFile::EscapeString(const std::string& text) {
  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '\\': escaped += "\\\\"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      // Spaces need escaping only at the start, where trimming would eat them: " a b" becomes "\sa
      // b".
      case ' ': escaped += i == 0 ? "\\s" : " "; break;
      default: escaped += text[i];
    }
  }
  return escaped;
}

// "a\;b;;c" gives "a;b" and "c": an escaped semicolon belongs to the item, and empty items are
// dropped.
std::vector<std::string> CDesktopEntryFile::SplitList(const std::string& value) {
  std::vector<std::string> items;
  std::string item;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == ';') {
      item += ';';
      ++i;
    } else if (value[i] == ';') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += value[i];
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

std::string CDesktopEntryFile::JoinList(const std::vector<std::string>& items) {
  std::string value;
  for (const std::string& item : items) value += item + ";";
  return value;
}
