// The abbreviation step of the rename engine: the user's list of
// abbreviations, the mask token that chooses which apply, the question to
// the owner window, and the word-wise replacement in new names.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "fileinfo/rename/CRenameEx.h"
#include "fileinfo/rename/RenameSettings.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/Utf8.h"
#include "platform/user/User.h"

namespace {

constexpr const char* kSection = "MRAbbrevList";
// The settings hold a short hand-made list; more is not one.
constexpr size_t kMaxAbbreviations = 4096;

// Tells FindWords which characters it may skip between two words of a phrase. The entries are code
// points, so the argument must be a decoded character and not a byte of UTF-8.
bool IsWordSeparator(char32_t c) {
  static constexpr char32_t kSeparators[] = {U' ', U'\\', U'"', U'^', 0xB0, U'!', 0xA7, U'$', U'%', U'&', U'/',
                                             U'(', U')',  U'[', U']', U'{', U'}', U'=', U'?', 0xB4, U'`', U'+',
                                             U'*', U'~',  U'#', U'\'', U',', U';', U'.', U':', U'-', U'_', U'@'};
  return std::find(std::begin(kSeparators), std::end(kSeparators), c) != std::end(kSeparators);
}

// Bytes of `word` matched at `at` of `name` ignoring case, or npos.
size_t MatchAt(const std::string& name, size_t at, const std::string& word) {
  const char* p = name.c_str() + at;
  const char* end = name.c_str() + name.size();
  const char* w = word.c_str();
  const char* wEnd = w + word.size();
  while (w < wEnd) {
    if (p >= end) return std::string::npos;
    size_t pl = 0, wl = 0;
    const char32_t x = utf8::Decode(p, end, &pl);
    const char32_t y = utf8::Decode(w, wEnd, &wl);
    if (utf8::Fold(x) != utf8::Fold(y)) return std::string::npos;
    // A decode that reports no length still moves on by one byte, so the loop cannot stall.
    p += pl ? pl : 1;
    w += wl ? wl : 1;
  }
  // The length is counted in bytes of the name, not of the word: two characters that fold alike
  // may take a different number of bytes, and the caller replaces exactly this range.
  return static_cast<size_t>(p - (name.c_str() + at));
}

// Cuts at blanks and drops empty pieces, so "a  b" gives "a" and "b", and a text of blanks gives
// no words at all.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t cut = text.find(' ', start);
    const size_t stop = cut == std::string::npos ? text.size() : cut;
    if (stop > start) words.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return words;
}

// Writes the list form that ApplyAbbreviations parses back: {1, 3} becomes "1,3", an empty list an
// empty text.
CString JoinPositions(const std::vector<int>& positions) {
  std::string text;
  for (int position : positions) text += std::to_string(position) + ",";
  if (!text.empty()) text.pop_back();
  return text.c_str();
}

}  // namespace

// The old list goes first, so settings that cannot be opened leave no abbreviations. A line is cut
// at its first equals sign: "a=b=c" gives key "a" and text "b=c". A repeated key keeps the later
// text.
void CRenameEx::LoadAbbreviations() {
  m_abbreviations.clear();
  CRVIniFile settings;
  CStringArray lines;
  if (!OpenRenameUserSettings(settings) || !settings.GetSectionLines(kSection, lines)) return;
  for (int i = 0; i < lines.GetSize() && m_abbreviations.size() < kMaxAbbreviations; ++i) {
    const std::string line = lines[i].str();
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == line.size()) continue;
    m_abbreviations[line.substr(0, equals)] = line.substr(equals + 1);
  }
}

void CRenameEx::SaveAbbreviations() {
  if (!m_abbreviationsChanged) return;
  m_abbreviationsChanged = false;
  CRVIniFile settings;
  if (!OpenRenameUserSettings(settings)) return;
  CStringArray lines;
  for (const auto& [key, value] : m_abbreviations) lines.Add((key + "=" + value).c_str());
  // For an empty list this is the sole write to the section, so it alone has to account for
  // entries the user removed.
  settings.WriteString(kSection, nullptr, nullptr);
  if (!lines.IsEmpty()) settings.WriteSectionLines(kSection, lines);
  settings.Flush();
}

void CRenameEx::SetOwner(HWND window, UINT message) {
  m_owner = window;
  m_ownerMessage = message;
}

// Hands out the engine's own map, not a copy. Changes made through it shift the positions that a
// selection refers to, and SaveAbbreviations writes them only once m_abbreviationsChanged is set.
std::map<std::string, std::string>& CRenameEx::GetAbbreviations(int& count) {
  count = static_cast<int>(m_abbreviations.size());
  return m_abbreviations;
}

// Positions count from 1 in the key order of the map; three entries give "1,2,3".
CString CRenameEx::GetAllAbbreviations() const {
  std::vector<int> positions;
  for (int i = 1; i <= static_cast<int>(m_abbreviations.size()); ++i) positions.push_back(i);
  return JoinPositions(positions);
}

// The first token with K or k as its second character decides, and later ones are ignored. Without
// such a token the selection stays empty and ApplyAbbreviations leaves names alone.
void CRenameEx::ReadAbbreviationToken() {
  m_abbreviationSelection.Empty();
  m_abbreviationTokenPos = -1;
  const std::string mask = m_mask.str();
  for (const std::string& token : m_tokens) {
    if (token.size() < 2 || (token[1] != 'K' && token[1] != 'k')) continue;
    // The token's own position: the first one of its text not inside an
    // earlier token (the scan found the tokens in mask order).
    m_abbreviationTokenPos = static_cast<int>(mask.find(token));
    // Trims the token to its list: "[K1,3]" leaves "1,3". For "[K]" the first search stops at the
    // bracket and the last one at the K before it, so the ends cross and the selection is empty,
    // which stands for all.
    size_t first = token.find_first_not_of(" [kK");
    size_t last = token.find_last_not_of(" ],.");
    std::string selection =
        first == std::string::npos || last == std::string::npos || last < first ? "" : token.substr(first, last - first + 1);
    if (selection.find('?') != std::string::npos) {
      m_abbreviationSelection = AskAbbreviationSelection();
      return;
    }
    m_abbreviationSelection = selection.empty() ? GetAllAbbreviations() : CString(selection.c_str());
    return;
  }
}

// Asks the owner window synchronously, then posts it the resulting token text. A positive reply is
// the number of positions written to the buffer, zero means all, and a negative one leaves the
// selection empty, so nothing is abbreviated. With no window or message set there is nobody to ask
// and all entries apply.
CString CRenameEx::AskAbbreviationSelection() {
  CString selection;
  if (!m_owner || !m_ownerMessage) {
    if (!m_abbreviations.empty()) selection = GetAllAbbreviations();
    return selection;
  }
  DWORD answer[kMaxAnswer] = {};
  const LRESULT k = ::SendMessage(m_owner, m_ownerMessage, 0, reinterpret_cast<LPARAM>(answer));
  std::string posted;
  if (k > 0) {
    std::vector<int> positions;
    // The reply is limited to the buffer's size before it is used as a count. Answers count from 0
    // and selections from 1, so 0 and 2 become "1,3".
    for (LRESULT i = 0; i < std::min<LRESULT>(k, kMaxAnswer); ++i) positions.push_back(static_cast<int>(answer[i]) + 1);
    selection = JoinPositions(positions);
    posted = selection.str();
  } else if (k == 0) {
    // Nothing picked means all of them: the token goes back to its plain
    // form, which stands for all.
    selection = GetAllAbbreviations();
  }
  // PostMessage returns before the window handles the message, so the text needs a heap buffer
  // that outlives this call. Once posted it belongs to the receiver; it is freed here only when
  // posting fails.
  char* text = new char[posted.size() + 1];
  std::memcpy(text, posted.c_str(), posted.size() + 1);
  if (!::PostMessage(m_owner, m_ownerMessage, reinterpret_cast<WPARAM>(text), m_abbreviationTokenPos)) delete[] text;
  return selection;
}

// Finds the first place where the words of the text follow one another, ignoring case, with any
// run of separators or none between them. For "foo bar" the name "Foo - BAR" matches with start 0
// and length 9. The outputs are set only on success.
bool CRenameEx::FindWords(const std::string& name, const std::string& text, size_t& start, size_t& length) {
  const std::vector<std::string> words = SplitWords(text);
  if (words.empty()) return false;
  const char* end = name.c_str() + name.size();
  for (size_t at = 0; at < name.size();) {
    size_t matched = MatchAt(name, at, words[0]);
    if (matched != std::string::npos) {
      size_t p = at + matched;
      bool all = true;
      for (size_t w = 1; w < words.size() && all; ++w) {
        for (;;) {
          size_t step = 0;
          const char32_t c = utf8::Decode(name.c_str() + p, end, &step);
          if (p >= name.size() || !IsWordSeparator(c)) break;
          p += step ? step : 1;
        }
        const size_t next = MatchAt(name, p, words[w]);
        if (next == std::string::npos) all = false;
        else p += next;
      }
      if (all) {
        start = at;
        length = p - at;
        return true;
      }
    }
    // Steps over a whole character, so a match cannot begin inside a multi-byte sequence.
    const size_t step = utf8::SequenceLength(name.c_str() + at, end);
    at += step ? step : 1;
  }
  return false;
}

// Replaces the long text of each chosen entry by its key: an entry "ft=featuring" turns "A
// Featuring B" into "A ft B".
void CRenameEx::ApplyAbbreviations(std::string& name) const {
  if (m_abbreviationSelection.IsEmpty() || m_abbreviations.empty()) return;
  std::vector<const std::pair<const std::string, std::string>*> entries;
  for (const auto& entry : m_abbreviations) entries.push_back(&entry);
  std::vector<const std::pair<const std::string, std::string>*> chosen;
  const std::string selection = m_abbreviationSelection.str();
  // Whatever is not a digit separates numbers. Each number is capped while it is read so that a
  // long run of digits cannot overflow, and positions beyond the list are dropped.
  for (size_t i = 0; i < selection.size() && chosen.size() < entries.size();) {
    if (!std::isdigit(static_cast<unsigned char>(selection[i]))) {
      ++i;
      continue;
    }
    long number = 0;
    while (i < selection.size() && std::isdigit(static_cast<unsigned char>(selection[i])))
      number = std::min(number * 10 + (selection[i++] - '0'), 1000000L);
    if (number >= 1 && number <= static_cast<long>(entries.size())) chosen.push_back(entries[number - 1]);
  }
  // Longer texts are replaced first, otherwise a short one could break up a longer phrase that
  // contains it. Texts of equal length keep the order of the selection.
  if (chosen.size() > 1)
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto* a, const auto* b) { return a->second.size() > b->second.size(); });
  for (const auto* entry : chosen) {
    size_t from = 0, start = 0, length = 0;
    while (from <= name.size()) {
      const std::string rest = name.substr(from);
      if (!FindWords(rest, entry->second, start, length)) break;
      name.replace(from + start, length, entry->first);
      // The search goes on behind the inserted key. A key that contains its own text, such as
      // "abc" for "b", would otherwise be replaced without end.
      from += start + entry->first.size();
    }
  }
}
