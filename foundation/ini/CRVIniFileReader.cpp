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
#include "foundation/ini/CRVIniFileLock.h"

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// The ordering of sections and keys: ASCII letters without regard to case,
// every other byte by its value.
// Names never hold a zero byte (lines end at one), so both sides end at
// their terminator, which sorts before every other byte; equal bytes, the
// common case, skip the folding.
int CompareNoCase(const std::string& a, const char* b) {
  const auto* p = reinterpret_cast<const unsigned char*>(a.c_str());
  const auto* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    if (*p == *q) {
      if (!*p) return 0;
      continue;
    }
    const unsigned char x = FoldAscii(*p), y = FoldAscii(*q);
    if (x != y) return x < y ? -1 : 1;
  }
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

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

// Hands a file's lines to `take` the way a text-mode stream reads them: LF
// ends a line, a CR directly before it is dropped. A line longer than the
// limit is cut there and the rest of that physical line is dropped, so that
// no part of an overlong value turns into a line of its own.
template <typename Take>
void ForEachFileLine(const std::string& data, Take take) {
  size_t pos = 0;
  const size_t n = data.size();
  // Zero bytes are rare: one search over the whole text spares one per line.
  const bool hasZero = std::memchr(data.data(), '\0', n) != nullptr;
  while (pos < n) {
    const char* begin = data.data() + pos;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', n - pos));
    size_t end = lf ? static_cast<size_t>(lf - data.data()) : n;
    const size_t next = lf ? end + 1 : n;
    size_t stop = end;
    if (stop > pos && data[stop - 1] == '\r' && lf) --stop;
    if (const void* nul = hasZero ? std::memchr(begin, '\0', stop - pos) : nullptr) stop = static_cast<size_t>(static_cast<const char*>(nul) - data.data());
    if (stop - pos > static_cast<size_t>(CRVIniFileReader::kMaxLineLength))
      stop = pos + CRVIniFileReader::kMaxLineLength;
    take(std::string_view(begin, stop - pos));
    pos = next;
  }
}

void SplitFileLines(const std::string& data, std::vector<std::string_view>& lines) {
  lines.reserve(lines.size() + data.size() / 24 + 1);
  ForEachFileLine(data, [&](std::string_view line) { lines.push_back(line); });
}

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
  for (size_t i = 0; i < kPrefixLength; ++i)
    if (FoldAscii(static_cast<unsigned char>(squeezed[i])) != static_cast<unsigned char>(kPrefix[i])) return false;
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

// Expands the include lines of one file's lines into `out`. A few lines
// that include their own file expand exponentially with the depth, so the
// expansion has a budget: the text it yields (each line with the room its
// entry takes), the include lines it visits (each with the work of finding
// its file), and the bytes of the files it reads all count; past the budget
// the load fails.
class IncludeExpander {
 public:
  explicit IncludeExpander(std::string folder) : m_folder(std::move(folder)) {}

  // False when the budget ran out.
  bool Expand(const std::vector<std::string_view>& lines, int level, std::vector<std::string_view>& out) {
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

 private:
  static constexpr size_t kLineCost = sizeof(std::string_view);
  static constexpr size_t kIncludeCost = 1024;

  bool Spend(size_t amount) {
    if (amount > m_budget) {
      m_exhausted = true;
      return false;
    }
    m_budget -= amount;
    return true;
  }

  // Each distinct file is read once per load; including it again reuses it.
  const std::vector<std::string_view>* Lines(const std::string& path) {
    auto it = m_files.find(path);
    if (it == m_files.end()) {
      File file;
      file.ok = CRVIniFileIO::ReadFile(path.c_str(), file.data) == 0 && Spend(file.data.size());
      it = m_files.emplace(path, std::move(file)).first;
      if (it->second.ok) SplitFileLines(it->second.data, it->second.lines);
    }
    return it->second.ok ? &it->second.lines : nullptr;
  }

  struct File {
    bool ok = false;
    std::string data;
    std::vector<std::string_view> lines;  // views into data
  };
  std::string m_folder;
  std::map<std::string, File> m_files;
  size_t m_budget = CRVIniFileReader::kMaxExpandedBytes;
  bool m_exhausted = false;
};

// What a write may store: a text that the file cannot hold as written would
// come back as something else at the next load (a line break in a value
// would even start a section of its own), so such a write is refused.
bool Storable(const char* section, const char* key, const char* value) {
  auto hasBreak = [](const char* t) { return t && std::strpbrk(t, "\r\n"); };
  if (hasBreak(section) || hasBreak(key) || hasBreak(value)) return false;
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
    SplitFileLines(data, lines);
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
  ForEachFileLine(data, [&](std::string_view line) { ParseLine(line, ++number, current); });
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

void CRVIniFileReader::InvalidateIndex() {
  m_indexValid = false;
  m_lookupsSinceChange = 0;
  m_index.clear();
  m_ambiguousSections.clear();
}

namespace {

// Eight bytes of a name with the ASCII capitals made small, all at once:
// a byte gets 0x20 added when it lies in 'A'..'Z'. No sum carries into the
// next byte, because every byte is below 0x80 before the constant is added.
uint64_t FoldWord(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t low = word & kLow7;
  const uint64_t atLeastA = low + 0x3F3F3F3F3F3F3F3Full;  // high bit set from 'A' (0x41) on
  const uint64_t beyondZ = low + 0x2525252525252525ull;  // high bit set from '[' (0x5B) on
  const uint64_t capital = atLeastA & ~beyondZ & ~word & kHigh;
  return word | (capital >> 2);
}

template <typename Word>
Word Load(const char* text) {
  Word word;
  std::memcpy(&word, text, sizeof word);
  return word;
}

// Hands every byte of a text to `take` in whole words with fixed-size
// loads: eight bytes at a time, the last word overlapping the one before,
// and short texts in two overlapping halves or three single bytes. Two
// texts of one length give equal words exactly when their bytes are equal.
template <typename Take>
[[gnu::always_inline]] inline void ForEachWord(const char* text, size_t length, Take take) {
  if (length >= 8) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8) take(Load<uint64_t>(text + i));
    if (i < length) take(Load<uint64_t>(text + length - 8));
  } else if (length >= 4) {
    take(Load<uint32_t>(text) | static_cast<uint64_t>(Load<uint32_t>(text + length - 4)) << 32);
  } else if (length > 0) {
    const auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(text[i])); };
    take(byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16);
  }
}

// A hash of a name as the look-ups compare it (ASCII letters without regard
// to case), mixed into `seed`. The hash and the comparison are kept inline:
// a call costs as much as the work for the short names of settings files.
[[gnu::always_inline]] inline uint64_t FoldedHash(const char* text, size_t length, uint64_t seed) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = seed ^ (length * kMultiplier);
  ForEachWord(text, length, [&](uint64_t word) {
    hash = (hash ^ FoldWord(word)) * kMultiplier;
    hash ^= hash >> 29;
  });
  return hash;
}

uint64_t EntryHash(const char* section, size_t sectionLength, const char* key, size_t keyLength) {
  uint64_t hash = FoldedHash(key, keyLength, FoldedHash(section, sectionLength, 0));
  hash ^= hash >> 32;
  return hash * 0xD6E8FEB86659FD93ull;
}

[[gnu::always_inline]] inline bool EqualNoCase(const std::string& name, const char* text, size_t length) {
  if (name.size() != length) return false;
  const char* own = name.data();
  if (length >= 8) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8)
      if (FoldWord(Load<uint64_t>(own + i)) != FoldWord(Load<uint64_t>(text + i))) return false;
    return i == length || FoldWord(Load<uint64_t>(own + length - 8)) == FoldWord(Load<uint64_t>(text + length - 8));
  }
  // Below eight bytes the walk hands over one word.
  uint64_t a = 0, b = 0;
  ForEachWord(own, length, [&](uint64_t word) { a = word; });
  ForEachWord(text, length, [&](uint64_t word) { b = word; });
  return FoldWord(a) == FoldWord(b);
}

}  // namespace

const CRVIniFileReader::Key* CRVIniFileReader::IndexedFind(const char* section, const char* key, bool& answered) {
  answered = false;
  if (!m_indexValid && !BuildIndex()) return nullptr;
  const size_t sectionLength = std::strlen(section), keyLength = std::strlen(key);
  // Sections whose names differ only in case are told apart by spelling,
  // which the index does not know: those are looked up the long way.
  for (const std::string& ambiguous : m_ambiguousSections)
    if (EqualNoCase(ambiguous, section, sectionLength)) return nullptr;
  answered = true;
  const uint64_t hash = EntryHash(section, sectionLength, key, keyLength);
  const uint32_t tag = static_cast<uint32_t>(hash >> 32);
  const size_t mask = m_index.size() - 1;
  for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
    const IndexSlot slot = m_index[i];
    if (!slot.keyPlusOne) return nullptr;
    if (slot.tag != tag) continue;
    const Section& sec = m_sections[slot.section];
    const Key& found = sec.keys[slot.keyPlusOne - 1u];
    if (EqualNoCase(found.name, key, keyLength) && EqualNoCase(sec.name, section, sectionLength)) return &found;
  }
}

bool CRVIniFileReader::BuildIndex() {
  size_t keys = 0;
  size_t largestSection = 0;
  for (const auto& sec : m_sections) {
    keys += sec.keys.size();
    largestSection = std::max(largestSection, sec.keys.size());
  }
  if (++m_lookupsSinceChange < keys / 8 + 16) return false;
  // Beyond what a slot can name, every look-up takes the long way.
  if (m_sections.size() > 0xFFFF || largestSection >= 0xFFFF) return false;
  m_ambiguousSections.clear();
  for (size_t i = 0; i + 1 < m_sections.size(); ++i)
    if (CompareNoCase(m_sections[i + 1].name, m_sections[i].name.c_str()) == 0 &&
        (m_ambiguousSections.empty() || CompareNoCase(m_ambiguousSections.back(), m_sections[i].name.c_str()) != 0))
      m_ambiguousSections.push_back(m_sections[i].name);
  size_t capacity = 16;
  while (capacity < keys + keys / 2) capacity *= 2;
  m_index.assign(capacity, IndexSlot{});
  const size_t mask = capacity - 1;
  for (size_t s = 0; s < m_sections.size(); ++s) {
    const Section& sec = m_sections[s];
    bool ambiguous = false;
    for (const std::string& name : m_ambiguousSections) ambiguous = ambiguous || CompareNoCase(name, sec.name.c_str()) == 0;
    if (ambiguous) continue;
    for (size_t k = 0; k < sec.keys.size(); ++k) {
      const std::string& name = sec.keys[k].name;
      const uint64_t hash = EntryHash(sec.name.data(), sec.name.size(), name.data(), name.size());
      const IndexSlot entry{static_cast<uint32_t>(hash >> 32), static_cast<uint16_t>(s), static_cast<uint16_t>(k + 1)};
      for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        IndexSlot& slot = m_index[i];
        // Keys are in order with equal names by line, so a later one of
        // equal name takes the slot: the last line wins.
        if (!slot.keyPlusOne || (slot.tag == entry.tag && slot.section == s &&
                                 EqualNoCase(sec.keys[slot.keyPlusOne - 1u].name, name.data(), name.size()))) {
          slot = entry;
          break;
        }
      }
    }
  }
  m_indexValid = true;
  return true;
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
    return LessNoCase(a.name, b.name) || (!LessNoCase(b.name, a.name) && a.line < b.line);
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
      if (LessNoCase(x, y)) return true;
      if (LessNoCase(y, x)) return false;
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
                                 [&](const Section& s) { return CompareNoCase(s.name, name) < 0; });
  if (lo == m_sections.end() || CompareNoCase(lo->name, name) != 0) return -1;
  // Sections whose names differ only in case are separate; prefer the one
  // spelled exactly as asked.
  for (auto it = lo; it != m_sections.end() && CompareNoCase(it->name, name) == 0; ++it)
    if (it->name == name) return static_cast<int>(it - m_sections.begin());
  return static_cast<int>(lo - m_sections.begin());
}

int CRVIniFileReader::FindKeyIndex(const Section& section, const char* name) const {
  // A key written twice in one section reads as its last occurrence, as an
  // editor that appends a line expects.
  auto hi = std::partition_point(section.keys.begin(), section.keys.end(),
                                 [&](const Key& k) { return CompareNoCase(k.name, name) <= 0; });
  if (hi == section.keys.begin() || CompareNoCase((hi - 1)->name, name) != 0) return -1;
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
  if (!section || !Storable(section, key, value)) return 0;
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
                     [](const Section& a, const Section& b) { return LessNoCase(a.name, b.name); });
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
                             [](const Key& a, const Key& b) { return LessNoCase(a.name, b.name); });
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

std::string CRVIniFileReader::FormatFile() const {
  // Each line number holds at most one entry; a key whose section header is
  // not the last header written above it (a section continued further down
  // the file) gets its header repeated, so that it is read back into its
  // own section and not into the one whose header stands above it.
  struct Slot {
    const Section* section = nullptr;
    const Key* key = nullptr;
  };
  const int largest = LargestLine();
  std::vector<Slot> slots(static_cast<size_t>(std::max(largest, 0) + 1));
  for (const auto& s : m_sections) {
    if (s.name.empty()) continue;
    bool any = false;
    for (const auto& k : s.keys)
      if (!k.name.empty() && k.line >= 0) {
        slots[static_cast<size_t>(k.line)] = Slot{&s, &k};
        any = true;
      }
    if (any && s.line >= 0 && !slots[static_cast<size_t>(s.line)].section)
      slots[static_cast<size_t>(s.line)] = Slot{&s, nullptr};
  }
  std::string out;
  bool pendingBlank = false;
  bool wroteAny = false;
  const Section* open = nullptr;
  auto emit = [&](std::string_view a, std::string_view b, std::string_view c) {
    if (pendingBlank && wroteAny) out += "\r\n";
    pendingBlank = false;
    out += a;
    out += b;
    out += c;
    out += "\r\n";
    wroteAny = true;
  };
  for (const auto& slot : slots) {
    if (!slot.section) {
      pendingBlank = true;
      continue;
    }
    if (!slot.key || open != slot.section) {
      emit("[", slot.section->name, "]");
      open = slot.section;
    }
    if (slot.key) emit(slot.key->name, "=", slot.key->value);
  }
  return out;
}

bool CRVIniFileReader::Save(const SECURITY_ATTRIBUTES* attributes) {
  if (!m_loaded || !m_modified) return false;
  if (m_path.empty()) {
    m_modified = false;
    return true;
  }
  // Without the lock the save still runs (its temporary file is its own);
  // only the leftovers of killed saves wait for a later one.
  const CRVIniFileLock fileLock(m_path);
  return WriteOut(attributes, fileLock.IsHeld());
}

bool CRVIniFileReader::SaveHoldingFileLock(const SECURITY_ATTRIBUTES* attributes) {
  if (!m_loaded || !m_modified) return false;
  if (m_path.empty()) {
    m_modified = false;
    return true;
  }
  return WriteOut(attributes, true);
}

bool CRVIniFileReader::WriteOut(const SECURITY_ATTRIBUTES* attributes, bool removeLeftovers) {
  if (CRVIniFileIO::WriteFileAtomically(m_path.c_str(), FormatFile(), attributes) != 0) return false;
  m_modified = false;
  if (removeLeftovers) CRVIniFileIO::RemoveLeftovers(m_path);
  return true;
}
