#include "foundation/ini/CRVIniFileReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/ini/IniFileLines.h"
#include "foundation/ini/IniIncludeExpander.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void AssignTrimmed(std::string& target, const char* begin, const char* end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  target.assign(begin, static_cast<size_t>(end - begin));
}

// One pair of double quotes around the whole value is not part of it.
std::string_view Unquote(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return std::string_view(value).substr(1, value.size() - 2);
  if (value.size() == 1 && value[0] == '"') return {};
  return value;
}

int CopyToBuffer(std::string_view text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int n = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(size - 1)));
  if (n > 0) std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// What a write may store: a text that the file cannot hold as written would
// come back as something else at the next load (a line break in a value
// would even start a section of its own), so such a write is refused.
// A content that never reaches a file may hold line breaks in its values.
bool Storable(const char* section, const char* key, const char* value, bool valueBreaks) {
  auto hasBreak = [](const char* t) { return t && std::strpbrk(t, "\r\n"); };
  if (hasBreak(section) || hasBreak(key) || (!valueBreaks && hasBreak(value))) return false;
  if (std::strchr(section, ']')) return false;
  if (!key) return true;
  if (std::strchr(key, '=')) return false;
  const char* first = key;
  while (IsBlank(*first)) ++first;
  if (*first == '[' || *first == ';' || *first == '#' || (first[0] == '/' && first[1] == '/')) return false;
  const size_t length = std::strlen(key) + 1 + (value ? std::strlen(value) : 0);
  return length < static_cast<size_t>(CRVIniFileReader::kMaxLineLength) - 1 &&
         std::strlen(section) + 2 < static_cast<size_t>(CRVIniFileReader::kMaxLineLength);
}

}  // namespace

CRVIniFileReader::CRVIniFileReader() { m_sections.reserve(20); }

CRVIniFileReader::~CRVIniFileReader() = default;

void CRVIniFileReader::Reset() {
  Clear();
  m_loaded = false;
  m_modified = false;
  m_path.clear();
}

bool CRVIniFileReader::LoadFromText(const char* text, int length) {
  if (m_loaded) Reset();
  if (!text) return false;
  std::vector<std::string> owned;
  std::string current;
  int i = 0;
  for (; (length < 0 || i < length) && text[i]; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      owned.push_back(std::move(current));
      current.clear();
    } else if (current.size() < static_cast<size_t>(kMaxLineLength)) {
      current += c;
    }
  }
  if (!current.empty()) owned.push_back(std::move(current));
  std::vector<std::string_view> lines(owned.begin(), owned.end());
  ParseLines(lines);
  m_loaded = true;
  return true;
}

bool CRVIniFileReader::Load(const char* path) {
  if (m_loaded) Reset();
  if (!path || !*path) {
    m_loaded = true;
    return true;
  }
  m_path = path;
  std::string data;
  if (CRVIniFileIO::ReadFile(path, data) != 0) {
    m_path.clear();
    return false;
  }
  m_exists = true;
  if (data.empty()) {
    m_loaded = true;
    return true;
  }
  // Only a line with a "$" can include a file; without one the lines are
  // parsed as they are found.
  if (!m_expandIncludes || data.find('$') == std::string::npos) {
    ParseFileText(data);
  } else {
    std::vector<std::string_view> lines;
    SplitIniFileLines(data, lines);
    IncludeExpander expander(CRVIniFileIO::FolderOf(m_path));
    std::vector<std::string_view> expanded;
    if (!expander.Expand(lines, 0, expanded)) {
      m_path.clear();
      m_exists = false;
      return false;
    }
    ParseLines(expanded);
  }
  m_loaded = true;
  return true;
}

void CRVIniFileReader::LoadFromFileText(const std::string& data) {
  Clear();
  ParseFileText(data);
  m_loaded = true;
}

void CRVIniFileReader::SwapContent(CRVIniFileReader& other) {
  InvalidateIndex();
  other.InvalidateIndex();
  m_sections.swap(other.m_sections);
  m_rememberedSection = other.m_rememberedSection = 0;
  m_rememberedName.clear();
  other.m_rememberedName.clear();
  m_keyCursor = other.m_keyCursor = 0;
}

void CRVIniFileReader::ParseLines(const std::vector<std::string_view>& lines) {
  m_sections.reserve(m_sections.size() + 16);
  Section* current = nullptr;
  int number = 0;
  for (const auto& line : lines) ParseLine(line, ++number, current);
  SortAll();
}

void CRVIniFileReader::ParseFileText(const std::string& data) {
  m_sections.reserve(m_sections.size() + 16);
  Section* current = nullptr;
  int number = 0;
  ForEachIniFileLine(data, [&](std::string_view line) { ParseLine(line, ++number, current); });
  SortAll();
}

void CRVIniFileReader::ParseLine(std::string_view line, int number, Section*& current) {
  if (line.empty()) return;
  const char* begin = line.data();
  const char* end = begin + line.size();
  const char* first = begin;
  while (first < end && IsBlank(*first)) ++first;
  if (first < end && (*first == '#' || *first == ';' || (*first == '/' && first + 1 < end && first[1] == '/')))
    return;
  if (first < end && *first == '[') {
    const char* close = static_cast<const char*>(std::memchr(first, ']', static_cast<size_t>(end - first)));
    if (close) {
      std::string name;
      for (const char* p = begin; p < close; ++p)
        if (*p != '[') name += *p;
      // Headers are matched in file order, so the search runs over the
      // unsorted list; sections are few compared with keys.
      current = nullptr;
      for (auto& s : m_sections)
        if (s.name == name) current = &s;
      if (!current) {
        // Sections of one file tend to be alike in size: room for as many
        // keys as the one before spares regrowing the list key by key.
        const size_t expected = m_sections.empty() ? 0 : m_sections.back().keys.size();
        m_sections.push_back(Section{{}, std::move(name), number});
        current = &m_sections.back();
        current->keys.reserve(expected);
      }
      return;
    }
  }
  if (!current) return;
  const char* eq = static_cast<const char*>(std::memchr(begin, '=', line.size()));
  // The key is made in its place in the list, so that its texts are copied
  // once and never moved.
  if (eq) {
    if (eq - begin >= kMaxLineLength - 1) return;
    Key& key = current->keys.emplace_back();
    AssignTrimmed(key.name, begin, eq);
    AssignTrimmed(key.value, eq + 1, end);
    key.line = number;
  } else {
    if (static_cast<int>(line.size()) >= kMaxLineLength) return;
    Key& key = current->keys.emplace_back();
    AssignTrimmed(key.name, begin, end);
    key.value = key.name;
    key.line = number;
  }
}

namespace {

// The first eight bytes of a name folded, the first byte highest, so that
// comparing two of them as numbers compares the names' starts as LessNoCase
// does. Names hold no zero byte, so a shorter name pads with what sorts first.
uint64_t SortPrefix(const std::string& name) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < name.size() ? FoldAscii(static_cast<unsigned char>(name[i])) : 0u);
  return prefix;
}

struct SortOrder {
  uint64_t prefix;
  int line;
  uint32_t index;
};

// Sorts names without regard to case, equal names in file order, through a
// small record per element (`order` is scratch room), so that the elements
// themselves move once.
template <typename Element>
void SortByName(std::vector<Element>& elements, std::vector<SortOrder>& order) {
  auto less = [](const Element& a, const Element& b) {
    return ascii::LessNoCase(a.name, b.name) || (!ascii::LessNoCase(b.name, a.name) && a.line < b.line);
  };
  if (std::is_sorted(elements.begin(), elements.end(), less)) return;
  using Order = SortOrder;
  order.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i)
    order[i] = Order{SortPrefix(elements[i].name), elements[i].line, static_cast<uint32_t>(i)};
  std::sort(order.begin(), order.end(), [&](const Order& a, const Order& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    // Equal starts: names of up to eight bytes are then equal; longer
    // ones are told apart by the rest.
    const std::string& x = elements[a.index].name;
    const std::string& y = elements[b.index].name;
    if (x.size() > 8 || y.size() > 8) {
      if (ascii::LessNoCase(x, y)) return true;
      if (ascii::LessNoCase(y, x)) return false;
    }
    return a.line < b.line;
  });
  // Each cycle of the permutation is walked once with one element held
  // aside: every element moves once into the place left free before it,
  // instead of the three moves of a swap.
  constexpr uint32_t kDone = 0xFFFFFFFFu;
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start].index == kDone || order[start].index == start) {
      order[start].index = kDone;
      continue;
    }
    Element held = std::move(elements[start]);
    size_t at = start;
    while (order[at].index != start) {
      const size_t from = order[at].index;
      elements[at] = std::move(elements[from]);
      order[at].index = kDone;
      at = from;
    }
    elements[at] = std::move(held);
    order[at].index = kDone;
  }
}

}  // namespace

void CRVIniFileReader::SortAll() {
  InvalidateIndex();
  std::vector<SortOrder> order;
  SortByName(m_sections, order);
  for (auto& s : m_sections) SortByName(s.keys, order);
}

bool CRVIniFileReader::IsLoaded() const { return m_loaded; }

bool CRVIniFileReader::Exists() const { return m_exists; }

const char* CRVIniFileReader::GetFilePath() const { return m_loaded ? m_path.c_str() : nullptr; }

void CRVIniFileReader::SetFilePath(const char* path) { m_path = path ? path : ""; }

void CRVIniFileReader::Clear() {
  InvalidateIndex();
  m_sections.clear();
  m_rememberedSection = 0;
  m_rememberedName.clear();
  m_keyCursor = 0;
  m_exists = false;
}

int CRVIniFileReader::FindSection(const char* name) const {
  if (!name) return -1;
  auto lo = std::partition_point(m_sections.begin(), m_sections.end(),
                                 [&](const Section& s) { return ascii::LessNoCase(s.name, name); });
  if (lo == m_sections.end() || !ascii::EqualNoCase(lo->name, name)) return -1;
  // Sections whose names differ only in case are separate; prefer the one
  // spelled exactly as asked.
  for (auto it = lo; it != m_sections.end() && ascii::EqualNoCase(it->name, name); ++it)
    if (it->name == name) return static_cast<int>(it - m_sections.begin());
  return static_cast<int>(lo - m_sections.begin());
}

int CRVIniFileReader::FindKeyIndex(const Section& section, const char* name) const {
  // A key written twice in one section reads as its last occurrence, as an
  // editor that appends a line expects.
  auto hi = std::partition_point(section.keys.begin(), section.keys.end(),
                                 [&](const Key& k) { return !ascii::LessNoCase(name, k.name); });
  if (hi == section.keys.begin() || !ascii::EqualNoCase((hi - 1)->name, name)) return -1;
  return static_cast<int>(hi - 1 - section.keys.begin());
}

int CRVIniFileReader::FindKey(int sectionIndex, const char* name, char* valueBuffer) const {
  if (!name || sectionIndex < 0 || sectionIndex >= static_cast<int>(m_sections.size())) return -1;
  const Section& s = m_sections[static_cast<size_t>(sectionIndex)];
  const int index = FindKeyIndex(s, name);
  if (index >= 0 && valueBuffer) CopyToBuffer(s.keys[static_cast<size_t>(index)].value, valueBuffer, kLineBufferSize);
  return index;
}

bool CRVIniFileReader::HasSection(const char* name) const { return FindSection(name) >= 0; }

bool CRVIniFileReader::RememberedIsValid() const {
  return m_rememberedSection >= 0 && m_rememberedSection < static_cast<int>(m_sections.size()) &&
         m_sections[static_cast<size_t>(m_rememberedSection)].name == m_rememberedName;
}

int CRVIniFileReader::LocateSectionForRead(const char* section) {
  if (m_rememberedName == section && RememberedIsValid()) return m_rememberedSection;
  const int index = FindSection(section);
  if (index >= 0) {
    m_rememberedSection = index;
    m_rememberedName = m_sections[static_cast<size_t>(index)].name;
  }
  return index;
}

int CRVIniFileReader::LocateSectionForWrite(const char* section) {
  // An exact match only: sections whose names differ in case are separate.
  if (m_rememberedName == section && RememberedIsValid()) return m_rememberedSection;
  return FindSection(section);
}

bool CRVIniFileReader::GetValue(const char* section, const char* key, std::string& value) {
  if (!m_loaded || !section || !key) return false;
  bool answered;
  if (const Key* found = IndexedFind(section, key, answered)) {
    value.assign(Unquote(found->value));
    return true;
  } else if (answered) {
    return false;
  }
  const int s = LocateSectionForRead(section);
  if (s < 0) return false;
  const Section& sec = m_sections[static_cast<size_t>(s)];
  const int k = FindKeyIndex(sec, key);
  if (k < 0) return false;
  value.assign(Unquote(sec.keys[static_cast<size_t>(k)].value));
  return true;
}

int CRVIniFileReader::GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                int size) {
  if (!section) return GetSectionNames(buffer, size);
  if (!key) return GetSection(section, buffer, size);
  const std::string_view fallback = defaultValue ? defaultValue : "";
  if (!m_loaded) return CopyToBuffer(fallback, buffer, size);
  bool answered;
  if (const Key* found = IndexedFind(section, key, answered)) return CopyToBuffer(Unquote(found->value), buffer, size);
  if (answered) return CopyToBuffer(fallback, buffer, size);
  const int s = LocateSectionForRead(section);
  if (s >= 0) {
    const Section& sec = m_sections[static_cast<size_t>(s)];
    const int k = FindKeyIndex(sec, key);
    if (k >= 0) return CopyToBuffer(Unquote(sec.keys[static_cast<size_t>(k)].value), buffer, size);
  }
  return CopyToBuffer(fallback, buffer, size);
}

int CRVIniFileReader::GetInt(const char* section, const char* key, int defaultValue) {
  std::string value;
  if (!m_loaded || !GetValue(section, key, value) || value.empty()) return defaultValue;
  errno = 0;
  const long long parsed = std::strtoll(value.c_str(), nullptr, 10);
  if (parsed > INT_MAX) return INT_MAX;
  if (parsed < INT_MIN) return INT_MIN;
  return static_cast<int>(parsed);
}

int CRVIniFileReader::LargestLine() const {
  int largest = -1;
  for (const auto& s : m_sections) {
    largest = std::max(largest, s.line);
    for (const auto& k : s.keys) largest = std::max(largest, k.line);
  }
  return largest;
}

void CRVIniFileReader::ShiftLines(int from, int delta) {
  for (auto& s : m_sections) {
    if (s.line >= from) s.line += delta;
    for (auto& k : s.keys)
      if (k.line >= from) k.line += delta;
  }
}

int CRVIniFileReader::WriteString(const char* section, const char* key, const char* value) {
  if (!section || !Storable(section, key, value, KeepsLineBreaks())) return 0;
  const int s = LocateSectionForWrite(section);
  // Replacing a value keeps every key where it is; anything else moves them.
  {
    bool replaceOnly = false;
    if (s >= 0 && key && value) replaceOnly = FindKeyIndex(m_sections[static_cast<size_t>(s)], key) >= 0;
    if (!replaceOnly) InvalidateIndex();
  }
  if (s < 0) {
    if (!key || !value) return 0;
    // A new section goes after everything else, one empty line between.
    // Headers of sections without keys count too, so no two entries ever
    // share a line.
    const int last = LargestLine();
    Section created{{}, section, last + 2};
    created.keys.push_back(Key{key, value, last + 3});
    m_sections.push_back(std::move(created));
    std::stable_sort(m_sections.begin(), m_sections.end(),
                     [](const Section& a, const Section& b) { return ascii::LessNoCase(a.name, b.name); });
    m_rememberedSection = FindSection(section);
    m_rememberedName = section;
    m_modified = m_exists = true;
    return 1;
  }
  Section& sec = m_sections[static_cast<size_t>(s)];
  if (!key) {
    int spanEnd = sec.line;
    for (const auto& k : sec.keys) spanEnd = std::max(spanEnd, k.line);
    const int spanStart = sec.line;
    m_sections.erase(m_sections.begin() + s);
    // The section's span goes, except the lines of other sections inside
    // it (a section continued further down the file spans theirs); every
    // later line moves up by the lines removed before it, so that no two
    // entries come to share a line.
    std::vector<bool> kept(static_cast<size_t>(spanEnd - spanStart + 1), false);
    auto keep = [&](int line) {
      if (line >= spanStart && line <= spanEnd) kept[static_cast<size_t>(line - spanStart)] = true;
    };
    for (const auto& other : m_sections) {
      keep(other.line);
      for (const auto& k : other.keys) keep(k.line);
    }
    std::vector<int> removedBefore(kept.size() + 1, 0);
    for (size_t i = 0; i < kept.size(); ++i) removedBefore[i + 1] = removedBefore[i] + (kept[i] ? 0 : 1);
    auto renumber = [&](int& line) {
      if (line < spanStart) return;
      line -= line > spanEnd ? removedBefore.back() : removedBefore[static_cast<size_t>(line - spanStart)];
    };
    for (auto& other : m_sections) {
      renumber(other.line);
      for (auto& k : other.keys) renumber(k.line);
    }
    m_rememberedSection = 0;
    m_rememberedName.clear();
    m_modified = true;
    return 1;
  }
  const int k = FindKeyIndex(sec, key);
  if (k >= 0) {
    if (!value) {
      const int line = sec.keys[static_cast<size_t>(k)].line;
      sec.keys.erase(sec.keys.begin() + k);
      ShiftLines(line + 1, -1);
    } else {
      sec.keys[static_cast<size_t>(k)].value = value;
      m_exists = true;
    }
    m_rememberedSection = s;
    m_rememberedName = m_sections[static_cast<size_t>(s)].name;
    m_modified = true;
    return 1;
  }
  if (!value) return 0;
  int position = sec.line;
  for (const auto& key2 : sec.keys) position = std::max(position, key2.line);
  ++position;
  ShiftLines(position, 1);
  Section& target = m_sections[static_cast<size_t>(s)];
  const Key added{key, value, position};
  auto at = std::upper_bound(target.keys.begin(), target.keys.end(), added,
                             [](const Key& a, const Key& b) { return ascii::LessNoCase(a.name, b.name); });
  target.keys.insert(at, added);
  m_rememberedSection = s;
  m_rememberedName = target.name;
  m_modified = m_exists = true;
  return 1;
}

bool CRVIniFileReader::CopyFrom(const CRVIniFileReader& other) {
  if (&other == this) return true;
  for (const auto& s : other.m_sections)
    for (const auto& k : s.keys) WriteString(s.name.c_str(), k.name.c_str(), k.value.c_str());
  return true;
}

std::vector<std::string> CRVIniFileReader::SectionNamesInFileOrder() const {
  std::vector<const Section*> order;
  order.reserve(m_sections.size());
  for (const auto& s : m_sections) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [](const Section* a, const Section* b) { return a->line < b->line; });
  std::vector<std::string> names;
  names.reserve(order.size());
  for (const auto* s : order) names.push_back(s->name);
  return names;
}

int CRVIniFileReader::GetSectionNames(char* buffer, int size) {
  return FillNameList(SectionNamesInFileOrder(), buffer, size);
}

int CRVIniFileReader::FillNameList(const std::vector<std::string>& names, char* buffer, int size) {
  if (!buffer) {
    int needed = 1;
    for (const auto& n : names) needed += static_cast<int>(n.size()) + 1;
    return needed;
  }
  if (size <= 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  int pos = 0;
  for (const auto& n : names) {
    const int length = static_cast<int>(n.size());
    if (pos + length + 2 > size) {
      buffer[pos] = '\0';
      if (pos + 1 < size) buffer[pos + 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, n.data(), n.size());
    pos += length;
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  return pos;
}

bool CRVIniFileReader::SectionLines(const char* section, std::vector<std::string>& lines) {
  if (!section) return false;
  const int s = LocateSectionForWrite(section);
  if (s < 0) return false;
  for (const auto& k : m_sections[static_cast<size_t>(s)].keys) {
    std::string line = k.name;
    line += '=';
    line += Unquote(k.value);
    lines.push_back(std::move(line));
  }
  return true;
}

int CRVIniFileReader::GetSection(const char* section, char* buffer, int size) {
  if (!section) return 0;
  const int s = LocateSectionForWrite(section);
  if (s < 0) return 0;
  const Section& sec = m_sections[static_cast<size_t>(s)];
  int sum = 0;
  for (const auto& k : sec.keys) sum += static_cast<int>(k.name.size() + k.value.size()) + 2;
  if (!buffer) return sum + 1;
  if (size <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (size < sum + 1) return size - 2;
  int pos = 0;
  for (const auto& k : sec.keys) {
    std::memcpy(buffer + pos, k.name.data(), k.name.size());
    pos += static_cast<int>(k.name.size());
    buffer[pos++] = '=';
    const std::string_view v = Unquote(k.value);
    if (!v.empty()) std::memcpy(buffer + pos, v.data(), v.size());
    pos += static_cast<int>(v.size());
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  return sum;
}

bool CRVIniFileReader::WriteSection(const char* section, const char* entries) {
  if (!entries) return false;
  for (const char* p = entries; *p; p += std::strlen(p) + 1) {
    const char* eq = std::strchr(p, '=');
    const std::string name = eq ? std::string(p, eq) : std::string(p);
    if (!WriteString(section, name.c_str(), eq ? eq + 1 : "")) return false;
  }
  return true;
}

int CRVIniFileReader::FindExactSection(const char* section) const {
  // FindSection prefers the section spelled exactly as asked.
  const int index = section ? FindSection(section) : -1;
  return index >= 0 && m_sections[static_cast<size_t>(index)].name == section ? index : -1;
}

bool CRVIniFileReader::GetFirstKey(const char* section, char* nameBuffer, char* valueBuffer) {
  const int exact = FindExactSection(section);
  if (exact < 0) return false;
  const Section& s = m_sections[static_cast<size_t>(exact)];
  if (s.keys.empty()) return false;
  m_keyCursor = 0;
  CopyToBuffer(s.keys[0].name, nameBuffer, kLineBufferSize);
  CopyToBuffer(s.keys[0].value, valueBuffer, kLineBufferSize);
  return true;
}

bool CRVIniFileReader::GetNextKey(const char* section, char* nameBuffer, char* valueBuffer) {
  const int exact = FindExactSection(section);
  if (exact < 0) return false;
  const Section& s = m_sections[static_cast<size_t>(exact)];
  if (m_keyCursor + 1 >= static_cast<int>(s.keys.size())) return false;
  ++m_keyCursor;
  CopyToBuffer(s.keys[static_cast<size_t>(m_keyCursor)].name, nameBuffer, kLineBufferSize);
  CopyToBuffer(s.keys[static_cast<size_t>(m_keyCursor)].value, valueBuffer, kLineBufferSize);
  return true;
}

int CRVIniFileReader::GetMemoryEstimate() const {
  int estimate = 32;
  for (const auto& s : m_sections) {
    estimate += 16;
    if (!s.keys.empty())
      estimate += static_cast<int>(s.keys.capacity()) *
                  static_cast<int>(s.keys[0].name.capacity() + s.keys[0].value.capacity() + 4);
  }
  return estimate;
}
