/*
 * Builds display strings and a symbol number from plain values, keeping no state between calls.
 * The status line sums sizes and finds the span of months over its entries, then picks one of
 * several formats by what it found. Wording comes from ProgramText, so a replacement text must
 * take the same placeholders in the same order.
 */
#include "navigator/tabs/TabStatusLine.h"

#include <ctime>

#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/ColumnKinds.h"
#include "files/paths/FileSizeText.h"
#include "foundation/text/ProgramText.h"

namespace tabstatus {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool ValidDate(const SYSTEMTIME& date) { return date.wYear > 0 && date.wMonth >= 1 && date.wMonth <= 12; }

// Numbers months consecutively across years: December 2023 is 24287 and January 2024 is 24288, so
// one comparison orders them and equality means the same month.
int MonthKey(const SYSTEMTIME& date) { return date.wYear * 12 + date.wMonth - 1; }

CString SizeText(ULONGLONG size) {
  CString text;
  // Zero also stands for a lone entry that is not a plain file, or a selection without any.
  if (size == 0) return CString("--");
  FormatFileSize(static_cast<int64_t>(size), text);
  return text;
}

}  // namespace

CString FolderTitle(const char* path) {
  const std::string full = path ? path : "";
  if (IsDriveListPath(full.c_str())) return ProgramText(kMyComputerText, "Computer");
  if (IsWorkHistoryPath(full.c_str())) return ProgramText(kWorkHistoryText, "Progress");
  // Without its drive: "C:\Photos\2024\" gives "\Photos\2024\".
  std::string rest = full.size() >= 2 && full[1] == ':' ? full.substr(2) : full;
  while (!rest.empty() && IsSeparator(rest.back())) rest.pop_back();
  const size_t last = rest.find_last_of('\\');
  if (last != std::string::npos) rest = rest.substr(last + 1);
  size_t lead = 0;
  while (lead < rest.size() && IsSeparator(rest[lead])) ++lead;
  rest = rest.substr(lead);
  if (!rest.empty()) return CString(rest.c_str());
  // Nothing but a drive and separators was left, so "c:\" is shown whole as "C:\".
  CString upper(full.c_str());
  upper.MakeUpper();
  return upper;
}

CString MonthText(const SYSTEMTIME& date) {
  std::tm parts{};
  parts.tm_year = date.wYear - 1900;
  parts.tm_mon = date.wMonth - 1;
  // Not shown in the text, but a zeroed day would be outside the range tm allows.
  parts.tm_mday = 1;
  char buffer[64] = {};
  std::strftime(buffer, sizeof buffer, "%B %Y", &parts);
  return CString(buffer);
}

CString StatusLine(const std::vector<Entry>& entries, bool oneSelected, int listCount) {
  CString text;
  if (oneSelected && !entries.empty()) {
    const Entry& entry = entries.front();
    const CString month = entry.date && ValidDate(*entry.date) ? MonthText(*entry.date) : CString("--");
    // The temporary strings live until this statement ends, so their buffers stay valid during
    // formatting. The count here is the list's rows, while the other formats count the entries.
    text.Format(ProgramText(kOneItemText, "%i Files/Folders | %s | %s | %s"), listCount,
                SizeText(entry.plainFile ? entry.size : 0).GetString(), month.GetString(), entry.name.GetString());
    return text;
  }
  ULONGLONG total = 0;
  const SYSTEMTIME* earliest = nullptr;
  const SYSTEMTIME* latest = nullptr;
  for (const Entry& entry : entries) {
    if (entry.plainFile) total += entry.size;
    // An undated entry still counts towards the number and the size, just not towards the months.
    if (!entry.date || !ValidDate(*entry.date)) continue;
    if (!earliest || MonthKey(*entry.date) < MonthKey(*earliest)) earliest = &*entry.date;
    if (!latest || MonthKey(*entry.date) > MonthKey(*latest)) latest = &*entry.date;
  }
  const int count = static_cast<int>(entries.size());
  const CString size = SizeText(total);
  // Both pointers are set by the first valid date, so testing one covers the other.
  if (!earliest) {
    text.Format(ProgramText(kUndatedText, "%i files/folders | %s"), count, size.GetString());
  } else if (MonthKey(*earliest) == MonthKey(*latest)) {
    text.Format(ProgramText(kOneMonthText, "%i Files/Folders | %s | %s"), count, size.GetString(),
                MonthText(*earliest).GetString());
  } else {
    text.Format(ProgramText(kMonthsText, "%i Files/Folders | %s | %s - %s"), count, size.GetString(),
                MonthText(*earliest).GetString(), MonthText(*latest).GetString());
  }
  return text;
}

CString SortText(int column) {
  CString name;
  if (column == kManualSortColumn)
    name = ProgramText(kManualSortText, "Manually");
  else
    GetColumnName(name, column);
  if (name.IsEmpty()) return CString();
  CString text;
  text.Format(ProgramText(kSortText, "Sort according to: %s"), name.GetString());
  return text;
}

int TitleIcon(int listId) {
  switch (listId) {
    case 1106:
    case 24137:
    case 24138:
    case 24153:
      return 2;
    case 2951:
    case 2963:
      return 5;
    case 2954:
      return 4;
    case 2956:
      return 0;
    case 2958:
      return 1;
    default:
      // Ids not listed take the folder symbol; results stay within 0 to 5, matching
      // kPlaceIconCount.
      return 3;
  }
}

}  // namespace tabstatus
