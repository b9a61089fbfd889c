// The settings file's hash index: built once a file is read often enough,
// and dropped with every change.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"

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
void ForEachWord(const char* text, size_t length, Take take) {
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
// to case), mixed into `seed`.
uint64_t FoldedHash(const char* text, size_t length, uint64_t seed) {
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

}  // namespace

const CRVIniFileReader::Key* CRVIniFileReader::IndexedFind(const char* section, const char* key, bool& answered) {
  answered = false;
  if (!m_indexValid && !BuildIndex()) return nullptr;
  const size_t sectionLength = std::strlen(section), keyLength = std::strlen(key);
  // Sections whose names differ only in case are told apart by spelling,
  // which the index does not know: those are looked up the long way.
  for (const std::string& ambiguous : m_ambiguousSections)
    if (ascii::EqualNoCase(ambiguous, std::string_view(section, sectionLength))) return nullptr;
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
    if (ascii::EqualNoCase(found.name, std::string_view(key, keyLength)) && ascii::EqualNoCase(sec.name, std::string_view(section, sectionLength))) return &found;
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
    if (_stricmp(m_sections[i + 1].name.c_str(), m_sections[i].name.c_str()) == 0 &&
        (m_ambiguousSections.empty() || _stricmp(m_ambiguousSections.back().c_str(), m_sections[i].name.c_str()) != 0))
      m_ambiguousSections.push_back(m_sections[i].name);
  size_t capacity = 16;
  while (capacity < keys + keys / 2) capacity *= 2;
  m_index.assign(capacity, IndexSlot{});
  const size_t mask = capacity - 1;
  for (size_t s = 0; s < m_sections.size(); ++s) {
    const Section& sec = m_sections[s];
    bool ambiguous = false;
    for (const std::string& name : m_ambiguousSections) ambiguous = ambiguous || _stricmp(name.c_str(), sec.name.c_str()) == 0;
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
                                 ascii::EqualNoCase(sec.keys[slot.keyPlusOne - 1u].name, std::string_view(name.data(), name.size())))) {
          slot = entry;
          break;
        }
      }
    }
  }
  m_indexValid = true;
  return true;
}
