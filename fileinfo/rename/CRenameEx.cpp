/*
 * Builds new file names from a mask and the data of each listed file. SetMask stores the mask and
 * has ParseMask cut out its bracketed tokens; BuildNewName replaces them from left to right with
 * the text from EvaluateToken, then adds the file's own extension and applies the abbreviations.
 * GetNextName and GetNextNameWithPath do this for a given item or, after ResetIteration, for the
 * next one of the list. CheckUnique and FindClashes send the whole list through the same steps, so
 * their verdict fits the names that are later given.
 */
#include "fileinfo/rename/CRenameEx.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "fileinfo/rename/CRenameCB.h"
#include "fileinfo/rename/CRenameFileItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/paths/PathTexts.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/Utf8.h"
#include "platform/kernel/Time.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace {

struct TokenRow {
  UINT id;
  const char* token;
};
// Ties control ids to the tokens InsertToken puts into the mask. An engine made without the table
// finds no token here, and its InsertToken leaves the mask as it is.
constexpr TokenRow kTokenTable[] = {
    {5807, "[N]"}, {5808, "[T]"}, {5809, "[R0]"}, {4436, "[P]"},   {5810, "[A]"},   {5811, "[B]"},
    {5812, "[G]"}, {5813, "[C]"}, {4437, "[YMD]"}, {4438, "[hms]"}, {6056, "[O]"}, {6057, "[K]"},
};

// A rename shows no more than this many categories of one file.
constexpr size_t kMaxCategories = 64;

// Byte offsets of the characters of `text`, and its length as the last.
std::vector<size_t> CharacterStarts(const std::string& text) {
  // The result has one entry more than there are characters: "aé" gives 0, 1, 3. Character i thus
  // runs from entry i to entry i + 1, the last one included.
  std::vector<size_t> starts;
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  for (const char* p = begin; p < end;) {
    starts.push_back(static_cast<size_t>(p - begin));
    const size_t step = utf8::SequenceLength(p, end);
    // A sequence length of 0 counts as one byte, otherwise the loop would not move on.
    p += step ? step : 1;
  }
  starts.push_back(text.size());
  return starts;
}

// The whole character at byte `at`, so that a separator of several bytes
// is taken intact.
std::string CharacterAt(const std::string& text, size_t at) {
  if (at >= text.size()) return std::string();
  const size_t length = utf8::SequenceLength(text.c_str() + at, text.c_str() + text.size());
  return text.substr(at, std::max<size_t>(length, 1));
}

// Changes ASCII letters only, so every byte keeps its offset. EvaluateToken relies on this when it
// uses one index for both the token and its upper-cased copy.
std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The width is held to 32 so that the text fits the buffer. Longer values are not cut: 7 with
// three digits gives "007", 1234 gives "1234".
std::string ZeroPadded(unsigned value, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%0*u", std::clamp(digits, 1, 32), value);
  return text;
}

// A value from the file itself: no separator, nothing a name cannot hold.
std::string CleanValue(const std::string& value) { return CleanNamePart(value); }

// The local time of the record's chosen file time.
SYSTEMTIME LocalTimeOf(const CFileInfo& record, int dateSource) {
  const FILETIME* chosen = dateSource == 1 ? record.GetCreationTime() : record.GetLastWriteTime();
  FILETIME local{};
  SYSTEMTIME out{};
  // A time that cannot be converted becomes all zeros, so a date token then shows zeros and the
  // rename goes on.
  if (!FileTimeToLocalFileTime(chosen, &local) || !FileTimeToSystemTime(&local, &out)) out = SYSTEMTIME{};
  return out;
}

// The name is a plain relative path below the file's folder: no drive, no
// root, no "." or ".." step, no empty step.
bool StaysInFolder(const std::string& name) {
  // Walks the name step by step between backslashes. "a\b.jpg" passes; "\a.jpg" fails on its empty
  // first step and "a\..\b.jpg" on its second.
  if (name.empty() || name.find(':') != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    const size_t cut = name.find('\\', start);
    const std::string step = name.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (cut == std::string::npos) return true;
    start = cut + 1;
  }
}

}  // namespace

CRenameEx::CRenameEx(bool fillTable) { Init(fillTable); }

// The caller owns the engine, and the engine releases the items made here when it is destroyed.
// The counter follows the order of the array through the index.
CRenameEx* CRenameEx::CRenameExFromArray(const CFileInfoArray& records) {
  auto* engine = new CRenameEx(false);
  for (int i = 0; i < records.GetCount(); ++i) engine->AddItem(new CRenameFileItem(records.GetAt(i), i));
  return engine;
}

void CRenameEx::Init(bool fillTable) {
  if (fillTable)
    for (const TokenRow& row : kTokenTable) m_tokenTable[row.id] = row.token;
  m_dateSource = 0;
  m_maskError = false;
  m_counterWidth = 2;
  m_counterStart = 1;
  m_owner = nullptr;
  m_ownerMessage = 0;
  m_abbreviationsChanged = false;
  m_namesUnique = false;
  // The end of a std::list stays the end while items are added, so a walk finds nothing until
  // ResetIteration is called.
  m_walk = m_items.end();
  LoadAbbreviations();
}

// Releases each item once. An owner must not use its items through this engine afterwards.
CRenameEx::~CRenameEx() {
  SaveAbbreviations();
  for (CRenameCB* item : m_items) item->Release();
}

void CRenameEx::AddItem(CRenameCB* item) {
  if (item) m_items.push_back(item);
}

// Returns true for a faulty mask as well; HasMaskError tells the difference. The result of an
// earlier CheckUnique does not hold for the new mask and is dropped.
bool CRenameEx::SetMask(const char* mask) {
  m_mask = mask ? mask : "";
  ParseMask();
  m_namesUnique = false;
  return true;
}

// Number 1 and numbers outside the table have no mask of their own: the current one stays and is
// parsed again.
CString CRenameEx::SetPresetMask(int number) {
  static const char* const kPresets[] = {"[N]", nullptr, "[R]-[T]", "[B]-[T]", "[B]-[R]-[T]", "[A]-[B]-[R]-[T]",
                                         "[R]-[A]-[T]", "[A]-[T]"};
  const bool known = number >= 0 && number < static_cast<int>(std::size(kPresets)) && kPresets[number];
  SetMask(known ? kPresets[number] : m_mask.GetString());
  return m_mask;
}

const char* CRenameEx::GetTokenText(UINT controlId) const {
  const auto found = m_tokenTable.find(controlId);
  return found == m_tokenTable.end() ? nullptr : found->second.GetString();
}

// Collects the tokens with their brackets, in mask order: "Trip [N]-[C]" gives "[N]" and "[C]".
// Text between them is not stored, since BuildNewName works on a copy of the mask.
void CRenameEx::ParseMask() {
  m_tokens.clear();
  m_maskError = false;
  const std::string mask = m_mask.str();
  for (size_t i = 0; i < mask.size();) {
    if (mask[i] != '[') {
      ++i;
      continue;
    }
    // A doubled opening bracket is plain text and starts no token.
    if (i + 1 < mask.size() && mask[i + 1] == '[') {
      i += 2;
      continue;
    }
    size_t close = std::string::npos;
    for (size_t j = i + 1; j < mask.size(); ++j) {
      if (mask[j] != ']') continue;
      if (j + 1 < mask.size() && mask[j + 1] == ']') {
        m_maskError = true;
        break;
      }
      close = j;
      break;
    }
    // A token that is not closed, as in "[N", or that ends in a doubled bracket spoils the whole
    // mask. The tokens found so far are dropped, and BuildNewName answers kMaskError.
    if (m_maskError || close == std::string::npos) {
      m_maskError = true;
      m_tokens.clear();
      break;
    }
    m_tokens.push_back(mask.substr(i, close - i + 1));
    i = close + 1;
  }
  ReadAbbreviationToken();
}

// Reads the numbers and dashes of a token and turns them into a byte range of the value. For
// "HOLIDAY", [N3] keeps "HOL", [N3-] "LIDAY", [N2-4] "OLI" and [N-3] "DAY". A range that does not
// fit the value keeps all of it in most forms, so a short name is not lost.
void CRenameEx::GetTokenRange(const std::string& upper, const std::string& value, size_t& start, size_t& end) {
  long numbers[2] = {0, 0};
  int count = 0;
  int dashes = 0;
  int beforeDash = -1;
  bool inNumber = false;
  std::string search;
  for (size_t i = 0; i < upper.size(); ++i) {
    const char c = upper[i];
    // Everything after the second dash is search text, digits and dashes included, up to the
    // closing bracket.
    if (dashes == 2) {
      if (c == ']') {
        if (i + 1 < upper.size() && upper[i + 1] == ']') {
          search += ']';
          ++i;
          continue;
        }
        break;
      }
      search += c;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (!inNumber) ++count;
      inNumber = true;
      // The cap keeps a long row of digits from overflowing. Numbers after the second are read
      // over but not stored.
      if (count <= 2) numbers[count - 1] = std::min(numbers[count - 1] * 10 + (c - '0'), 1000000L);
      continue;
    }
    inNumber = false;
    if (c == '-') {
      // How many numbers stood before the first dash is what tells "3-" (from the third character
      // on) from "-3" (the last three).
      if (++dashes == 1) beforeDash = std::min(count, 2);
    }
  }
  count = std::min(count, 2);
  // Ranges count characters, not bytes, so a cut does not split a character of several bytes. The
  // extra last entry makes c the number of characters and at[c] the end of the value.
  const std::vector<size_t> at = CharacterStarts(value);
  const long c = static_cast<long>(at.size()) - 1;
  const long p = numbers[0], q = numbers[1];
  start = 0;
  end = value.size();
  const auto keepChars = [&](long from, long to) {  // 0-based, to exclusive
    start = at[static_cast<size_t>(from)];
    end = at[static_cast<size_t>(to)];
  };
  if (count == 0) return;
  // Two dashes and one number: the value ends before the last place where the search text occurs,
  // in any case. [N-2-_] turns "a_b_cd" into "a_b"; if "_" did not occur, the last two characters
  // would be kept.
  if (dashes >= 2 && count == 1) {
    if (p >= c) return;
    const std::string upperValue = utf8::ToUpper(value);
    const std::string upperSearch = utf8::ToUpper(search);
    size_t found = std::string::npos;
    if (!upperSearch.empty() && upperSearch.size() <= upperValue.size()) {
      for (size_t from = 0; (from = upperValue.find(upperSearch, from)) != std::string::npos; ++from) found = from;
    }
    if (found != std::string::npos) {
      // Upper-casing can change the length of a text, so the offset is held inside the original
      // value.
      end = std::min(found, value.size());
      return;
    }
    keepChars(c - p, c);
    return;
  }
  if (dashes == 0 && count == 1) {
    if (p == 0 || p >= c) return;
    keepChars(0, p);
  } else if (dashes == 1 && count == 1 && beforeDash == 1) {
    if (p == 0 || p > c) return;
    keepChars(p - 1, c);
  } else if (dashes == 1 && count == 2 && beforeDash == 1) {
    // The two ends may come in either order: [N5-2] and [N2-5] both take "OLID" from "HOLIDAY".
    // The range is then clipped to the characters there are.
    const long low = std::max(std::min(p, q), 1L), high = std::min(std::max(p, q), c);
    if (low > c) return;
    keepChars(low - 1, high);
  } else if (dashes == 1 && count == 1 && beforeDash == 0) {
    if (p >= c) return;
    keepChars(c - p, c);
  }
}

// A closed database, an unknown file or a failed query gives an empty list, so the categories
// token becomes empty text and the rename still goes on.
std::vector<std::string> CRenameEx::GetCategories(const CFileInfo& record) {
  std::vector<std::string> names;
  CDatabaseHandler& database = m_database ? *m_database : TheDatabaseHandler();
  if (!database.IsOpen()) return names;
  DbRef<rvdba::IRVDBDataSet> row;
  if (!database.QueryFileRecord(&record, row.Put(), rvdba::RVDBF_C_FileID) || !row) return names;
  DbRef<rvdba::IRVDBCategoryList> categories;
  if (DbFailed(row->GetCategories(categories.Put())) || !categories) return names;
  rvdba::IRVDBCategory* fetched = nullptr;
  // The size is tested first, so nothing is fetched beyond the limit. The pointer is cleared in
  // each round, so an old one cannot pass for a new category.
  while (names.size() < kMaxCategories && categories->Fetch(&fetched) == rvdba::RVDB_OK && fetched) {
    DbRef<rvdba::IRVDBCategory> category(fetched);
    fetched = nullptr;
    names.emplace_back(category->GetName() ? category->GetName() : "");
  }
  return names;
}

// An empty answer is kept too, so a file without categories is not asked for again. References
// into a std::map stay valid as entries are added, so the result may be held while other records
// are looked up.
const std::vector<std::string>& CRenameEx::CategoriesOf(const CFileInfo& record) {
  const auto known = m_categories.find(&record);
  if (known != m_categories.end()) return known->second;
  return m_categories.emplace(&record, GetCategories(record)).first->second;
}

// False means that the token is not supported or there is no record. A value the file lacks is no
// error: the text stays empty and the answer is true. The second character, in either case,
// selects most kinds; a third that repeats it switches the case.
bool CRenameEx::EvaluateToken(CRenameCB* item, const std::string& token, std::string& text) {
  text.clear();
  CFileInfo* record = item ? item->GetFileInfo() : nullptr;
  // The shortest token is a letter in brackets. The size test also allows token[2] to be read
  // further down.
  if (!record || token.size() < 3) return false;
  std::string upper = Upper(token);
  const char kind = upper[1];
  bool ranged = true;
  char caseLetter = 0;
  if (kind == 'N') {
    text = record->GetDisplayName() ? record->GetDisplayName() : "";
    // The extension is cut here because BuildNewName adds it again at the end.
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos) text.erase(dot);
    caseLetter = 'N';
  } else if (upper.find('K', 1) != std::string::npos) {
    // This token adds no text itself; the abbreviations are applied to the whole name in
    // BuildNewName.
    return true;
  } else if (kind == 'T') {
    if (record->GetTagFlags() & CContentInfo::HasTitle) text = record->GetTitle().str();
    caseLetter = 'T';
  } else if (kind == 'R') {
    ranged = false;
    if (!(record->GetTagFlags() & CContentInfo::HasTrack)) return true;
    // Each zero asks for one more digit: track 5 gives "05" with [R0] and "005" with [R00].
    // Without a zero the record's own track text is used.
    const int zeros = static_cast<int>(std::count(upper.begin() + 2, upper.end(), '0'));
    text = zeros > 0 ? ZeroPadded(record->GetTrackNumber(), zeros + 1) : record->GetTrackNumberText().str();
  } else if (kind == 'P') {
    const int year = record->m_date.wYear ? record->m_date.wYear : 1900;
    text = Format("%d", year);
    caseLetter = 'P';
  } else if (kind == 'A') {
    if (record->GetTagFlags() & CContentInfo::HasArtist) text = record->GetArtist().str();
    caseLetter = 'A';
  } else if (kind == 'B') {
    if (record->GetTagFlags() & CContentInfo::HasAlbum) text = record->GetAlbum().str();
    caseLetter = 'B';
  } else if (kind == 'G') {
    if (record->GetTagFlags() & CContentInfo::HasGenre) text = record->GetGenre().str();
    caseLetter = 'G';
  } else if (kind == 'C') {
    ranged = false;
    const int* index = item->GetIndex();
    // The index counts from 0: with start 1 and width 2 the first item gets "01". Negative values
    // and widths below 2 are written without padding.
    const int value = (index ? *index : 0) + m_counterStart;
    text = m_counterWidth >= 2 && value >= 0 ? ZeroPadded(static_cast<unsigned>(value), m_counterWidth)
                                             : Format("%d", value);
  } else if (kind == 'O') {
    // A second O is the case switch, so the separator follows it: it is at byte 2 in [O_] and at
    // byte 3 in [OO_].
    const size_t at = (token[2] == 'O' || token[2] == 'o') ? 3 : 2;
    std::string separator;
    if (at + 1 < token.size()) {
      const char c = token[at];
      // A digit or a single dash here begins a range, so a dash as separator is written twice:
      // [O--3] joins the names with "-" and keeps the last three characters.
      const bool doubled = c == '-' && token[at + 1] == '-';
      if (c != ']' && (doubled || (!std::isdigit(static_cast<unsigned char>(c)) && c != '-'))) {
        separator = CharacterAt(token, at);
        // The separator is blanked in the upper-cased copy, otherwise GetTokenRange would count a
        // dash as part of the range.
        for (size_t i = 0; i < separator.size(); ++i) upper[at + i] = ' ';
      }
    }
    const std::vector<std::string>& names = CategoriesOf(*record);
    for (size_t i = 0; i < names.size(); ++i) text += (i ? separator : std::string()) + CleanValue(names[i]);
    caseLetter = 'O';
  } else if (upper.find("HMS") != std::string::npos) {
    // Has to be tested before the date letters, because the M of "HMS" would match them. With the
    // separator of [hms-], five past nine gives "09-05-00".
    ranged = false;
    const SYSTEMTIME time = LocalTimeOf(*record, m_dateSource);
    const size_t after = upper.find("HMS") + 3;
    const std::string separator = after < upper.size() && upper[after] != ']' ? CharacterAt(token, after) : "";
    text = CleanValue(Format("%02d", time.wHour) + separator + Format("%02d", time.wMinute) + separator +
                      Format("%02d", time.wSecond));
  } else if (upper.find_first_of("YMD", 1) != std::string::npos) {
    const SYSTEMTIME time = LocalTimeOf(*record, m_dateSource);
    std::string separator;
    bool day = false, month = false, year = false;
    std::vector<std::string> parts;
    // Steps by whole characters so that a separator of several bytes is not split. The parts
    // follow the order of the letters, and repeated letters are ignored: [D-M] gives "05-03" for
    // day 5 of month 3, and so does [DD-MM].
    for (size_t i = 0; i < upper.size(); i += std::max<size_t>(CharacterAt(token, i).size(), 1)) {
      const char c = upper[i];
      if (c == 'D' && !day) {
        day = true;
        parts.push_back(Format("%02d", time.wDay));
      } else if (c == 'M' && !month) {
        month = true;
        parts.push_back(Format("%02d", time.wMonth));
      } else if (c == 'Y' && !year) {
        year = true;
        parts.push_back(Format("%04d", time.wYear));
      } else if (separator.empty() && c != 'Y' && c != 'M' && c != 'D' && c != '[' && c != ']') {
        separator = CharacterAt(token, i);
      }
    }
    for (const std::string& part : parts) text += part + separator;
    // The loop above puts a separator behind each part, so the one at the end is taken off again.
    while (!separator.empty() && text.size() >= separator.size() &&
           text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
      text.erase(text.size() - separator.size());
    // Dates leave here, without the range and case steps below.
    text = CleanValue(text);
    return true;
  } else {
    return false;
  }
  // Cleaning comes before the range, so the range counts the characters that can really appear in
  // the name.
  text = CleanValue(text);
  if (ranged) {
    size_t start = 0, end = text.size();
    GetTokenRange(upper, text, start, end);
    text = text.substr(start, end - start);
  }
  if (caseLetter) {
    // Looks at the original token, since the upper-cased copy has lost the difference: [NN] gives
    // capitals, [Nn] small letters, and [N] has its bracket here and changes nothing.
    if (token[2] == caseLetter)
      text = utf8::ToUpper(text);
    else if (token[2] == caseLetter - 'A' + 'a')
      text = utf8::ToLower(text);
  }
  return true;
}

// On kUnsupportedToken `name` holds the token itself, so the caller can show which one failed; on
// the other errors it is empty.
int CRenameEx::BuildNewName(CRenameCB* item, CString& name) {
  name.Empty();
  if (m_maskError) return kMaskError;
  CFileInfo* record = item ? item->GetFileInfo() : nullptr;
  if (!record) return kUnusableName;
  std::string out = m_mask.str();
  size_t from = 0;
  for (const std::string& token : m_tokens) {
    const size_t at = out.find(token, from);
    if (at == std::string::npos) continue;
    std::string text;
    if (!EvaluateToken(item, token, text)) {
      name = token.c_str();
      return kUnsupportedToken;
    }
    out.replace(at, token.size(), text);
    // The search goes on behind the inserted text. A file whose name contains "[T]" therefore
    // keeps these characters, and they are not replaced in place of the mask's own token.
    from = at + text.size();
  }
  const std::string display = record->GetDisplayName() ? record->GetDisplayName() : "";
  const size_t dot = display.rfind('.');
  // The mask does not name the extension: it is taken from the file's display name and added
  // before the abbreviations, which therefore see the whole name.
  if (dot != std::string::npos) out += CleanValue(display.substr(dot));
  ApplyAbbreviations(out);
  CString valid(out.c_str());
  // Comes last, so that the mask's own text and the abbreviations are covered as well as the
  // values.
  MakeValidPathText(valid);
  name = valid;
  return kDone;
}

// Also false when a single name cannot be built. Names are compared byte for byte after sorting
// has put equal ones side by side; AreNamesUnique repeats the result until the next SetMask.
bool CRenameEx::CheckUnique() {
  m_namesUnique = false;
  std::vector<std::string> names;
  for (CRenameCB* item : m_items) {
    CString name;
    if (BuildNewName(item, name) != kDone) return false;
    names.push_back(name.str());
  }
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end()) return false;
  m_namesUnique = true;
  return true;
}

int CRenameEx::ResetIteration() {
  m_walk = m_items.begin();
  return static_cast<int>(m_items.size());
}

// An item given by the caller is used as it is and does not move the walk; only a null item takes
// the next one.
int CRenameEx::NextItem(CRenameCB*& item) {
  if (item) return kDone;
  if (m_walk == m_items.end()) return kNoItemLeft;
  item = *m_walk++;
  return kDone;
}

int CRenameEx::AddCounter(CString& name, int counter) const {
  if (counter <= 0) return kDone;
  const std::string text = name.str();
  const size_t dot = text.rfind('.');
  if (dot == std::string::npos) return kUnusableName;
  // The width follows the number of items, so the names sort in order: with 120 items, counter 7
  // turns "a.jpg" into "a_007.jpg".
  const int digits = static_cast<int>(std::to_string(m_items.size()).size());
  char number[48];
  std::snprintf(number, sizeof number, "_%0*u", digits, static_cast<unsigned>(counter));
  name = (text.substr(0, dot) + number + text.substr(dot)).c_str();
  return kDone;
}

int CRenameEx::GetNextName(CRenameCB* item, CString& name, int counter) {
  if (const int walk = NextItem(item)) return walk;
  if (const int built = BuildNewName(item, name)) return built;
  return AddCounter(name, counter);
}

int CRenameEx::GetNextNameWithPath(CRenameCB* item, CString& newPath, CString& oldPath, int counter) {
  if (const int walk = NextItem(item)) return walk;
  CString name;
  if (const int built = BuildNewName(item, name)) return built;
  // The record cannot be null here, since BuildNewName has already refused an item without one.
  oldPath = item->GetFileInfo()->GetPath() ? item->GetFileInfo()->GetPath() : "";
  const std::string text = name.str();
  const size_t lastStep = text.rfind('\\');
  const std::string fileName = lastStep == std::string::npos ? text : text.substr(lastStep + 1);
  // A name with nothing before its extension is refused: the mask [T] on a file without a title
  // gives just ".jpg". The counter is tried last, so `name` is changed only when the other tests
  // pass.
  if (fileName.empty() || fileName[0] == '.' || !StaysInFolder(text) || AddCounter(name, counter) != kDone) {
    newPath = text.c_str();
    return kUnusableName;
  }
  const std::string old = oldPath.str();
  const size_t cut = old.rfind('\\');
  // The folder of the old path is kept with its backslash: "C:\p\a.jpg" and the name "x\b.jpg"
  // give "C:\p\x\b.jpg".
  newPath = (cut == std::string::npos ? name.str() : old.substr(0, cut + 1) + name.str()).c_str();
  return kDone;
}

// Builds every path without a counter and groups the items by the lower-cased path, so names that
// differ only in case meet. An item already marked FileExists keeps that mark, because try_emplace
// does not overwrite it.
std::map<const CRenameCB*, CRenameEx::Clash> CRenameEx::FindClashes() {
  std::map<const CRenameCB*, Clash> clashes;
  std::map<std::string, std::vector<const CRenameCB*>> byPath;
  for (CRenameCB* item : m_items) {
    CString newPath, oldPath;
    if (GetNextNameWithPath(item, newPath, oldPath, -1) != kDone) continue;
    byPath[utf8::ToLower(newPath.str())].push_back(item);
    // A new spelling of the file's own name is no clash.
    if (!IsSamePath(newPath.GetString(), oldPath.GetString()) &&
        CMediaFileOperation::Exists(CTessoPath(newPath.GetString())))
      clashes[item] = Clash::FileExists;
  }
  for (const auto& [path, items] : byPath)
    if (items.size() > 1)
      for (const CRenameCB* item : items) clashes.try_emplace(item, Clash::SameAsAnother);
  return clashes;
}

// Moves a position inside a token to its opening bracket, so that an insertion cannot tear the
// token apart: in "[N]-[T]" position 1 becomes 0, while 3 stays. Positions outside the mask mean
// its end. Doubled brackets are plain text and are stepped over in both directions.
int CRenameEx::AdjustInsertPos(int position) const {
  const std::string mask = m_mask.str();
  const int length = static_cast<int>(mask.size());
  if (position < 0 || position >= length) return length;
  // Inside a token: a closing bracket comes before any opening one to the
  // right, and an opening one before any closing one to the left.
  int right = -1;
  for (int i = position; i < length; ++i) {
    if (mask[i] == ']') {
      if (i + 1 < length && mask[i + 1] == ']') {
        ++i;
        continue;
      }
      right = i;
      break;
    }
    if (mask[i] == '[') break;
  }
  if (right < 0) return position;
  for (int i = position - 1; i >= 0; --i) {
    if (mask[i] == '[') {
      if (i > 0 && mask[i - 1] == '[') {
        --i;
        continue;
      }
      return i;
    }
    if (mask[i] == ']') break;
  }
  return position;
}

// The new mask goes through SetMask and is parsed at once. Inserting [T] at position 1 of "[N]"
// gives "[T][N]".
CString CRenameEx::InsertToken(UINT controlId, int position) {
  const char* token = GetTokenText(controlId);
  if (!token) return m_mask;
  const int at = AdjustInsertPos(position);
  std::string mask = m_mask.str();
  if (at >= static_cast<int>(mask.size()))
    mask += token;
  else
    mask.insert(static_cast<size_t>(at), token);
  SetMask(mask.c_str());
  return m_mask;
}
