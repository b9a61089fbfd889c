/*
 * Keeps the columns of a file list as an ordered layout that is read from and written to ini
 * sections. Load takes the first file that names a known column, the user's before the skin's, and
 * falls back to a built-in layout. Read turns the parallel texts into columns, matched by
 * position, and Save writes them back in the same form. After a Load each column is known, occurs
 * once, and the name stands first; Toggle and SetWidth keep it so.
 */
#include "acquire/import/CardColumns.h"

#include <algorithm>
#include <cstdlib>

#include "acquire/devices/CCameraInfo.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"

namespace {

constexpr int kDefaultWidth = 100;
constexpr int kNameWidth = 180;
// A layout is outside input: widths and counts stay within these.
constexpr int kWidestColumn = 2000;
constexpr size_t kMostColumns = 16;

// The columns a layout may contain. Read drops a number that is not in this table and Toggle
// ignores it.
struct KnownColumn {
  int data;
  const char* fallback;
};
constexpr KnownColumn kKnown[] = {
    {CardColumns::kName, "Name"},
    {CardColumns::kSize, "File size"},
    {CardColumns::kCreated, "Creation date"},
    {CardColumns::kModified, "Modification date"},
    {CardColumns::kType, "Type"},
    {CardColumns::kDimensions, "Dimensions"},
};

// Empty parts are kept, so positions still match between the parallel lists: "4,,7" gives "4", ""
// and "7". Whatever follows the first kMostColumns parts is dropped, and empty text gives no part
// at all.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  while (parts.size() < kMostColumns) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return parts;
}

// Takes off the outer quotes and splits at the quote-comma-quote between titles, so a title may
// contain a plain comma: "Name","Size, KB" gives Name and Size, KB.
std::vector<std::string> SplitTitles(std::string names) {
  if (!names.empty() && names.front() == '"') names.erase(0, 1);
  if (!names.empty() && names.back() == '"') names.pop_back();
  return Split(names, "\",\"");
}

// A null or closed file reads as empty text, which makes Read fail and Load go on to the next
// source.
std::string Value(CRVIniFile* file, const std::string& section, const char* key) {
  if (!file || !file->IsOpen()) return {};
  return file->GetString(section.c_str(), key, "").GetString();
}

}  // namespace

const char* CardColumns::SectionOfKind(int kind) { return kind == CameraKindStorage ? "WAVELIST" : "CAMERALIST"; }

// The name is in none of these lists, as Toggle refuses to hide it. An unknown kind gets an empty
// list.
std::vector<int> CardColumns::MenuColumnsOfKind(int kind) {
  switch (kind) {
    case CameraKindStorage:
      return {kSize, kCreated, kModified, kType, kDimensions};
    case CameraKindAcquisition:
      return {kSize, kCreated, kType, kDimensions};
    case CameraKindPortable:
      return {kSize, kCreated, kType};
    default:
      return {};
  }
}

// The empty result also serves Read and Toggle as the test for an unknown column.
std::string CardColumns::TitleOf(int data) {
  for (const KnownColumn& known : kKnown)
    if (known.data == data) return known.fallback;
  return {};
}

// Returns false and leaves m_columns alone when `data` names no known column. Otherwise the new
// layout is built aside and replaces the old one as a whole.
bool CardColumns::Read(const std::string& data, const std::string& widths, const std::string& names,
                       const std::string& stringIds) {
  const std::vector<std::string> numbers = Split(data, ",");
  const std::vector<std::string> sizes = Split(widths, ",");
  std::vector<std::string> titles = SplitTitles(names);
  // String ids count only when no titles are given. An id of 0 or without a text leaves an empty
  // title, which the loop below replaces with the built-in one.
  if (names.empty())
    for (const std::string& id : Split(stringIds, ",")) {
      const UINT number = static_cast<UINT>(std::strtoul(id.c_str(), nullptr, 10));
      titles.emplace_back(number ? ProgramText(number, "").GetString() : "");
    }
  std::vector<CardColumn> columns;
  for (size_t i = 0; i < numbers.size(); ++i) {
    CardColumn column;
    column.data = std::atoi(numbers[i].c_str());
    // Skipping a column does not shift the others: i counts the places in the text, so the next
    // column still finds its own width and title.
    if (TitleOf(column.data).empty()) continue;
    if (std::any_of(columns.begin(), columns.end(), [&](const CardColumn& c) { return c.data == column.data; }))
      continue;
    // A missing width becomes 100, while an empty or negative one becomes 0 and 5000 is cut to
    // 2000.
    column.width = i < sizes.size() ? std::clamp(std::atoi(sizes[i].c_str()), 0, kWidestColumn) : kDefaultWidth;
    column.title = i < titles.size() && !titles[i].empty() ? titles[i] : TitleOf(column.data);
    columns.push_back(std::move(column));
  }
  if (columns.empty()) return false;
  // The name tells the files apart: it always shows, first.
  auto name = std::find_if(columns.begin(), columns.end(), [](const CardColumn& c) { return c.data == kName; });
  if (name == columns.end()) {
    columns.insert(columns.begin(), CardColumn{kName, kNameWidth, TitleOf(kName)});
  } else {
    // Moves the name to the front and keeps the order of the rest: size, created, name becomes
    // name, size, created.
    std::rotate(columns.begin(), name, name + 1);
  }
  m_columns = std::move(columns);
  return true;
}

void CardColumns::Load(const std::string& section, CRVIniFile* user, CRVIniFile* skin) {
  m_section = section;
  // A layout comes whole from one file; the user's widths are never mixed with the skin's titles.
  for (CRVIniFile* file : {user, skin})
    if (Read(Value(file, section, "ColData"), Value(file, section, "ColWidths"), Value(file, section, "ColNames"),
             Value(file, section, "ColStringRes")))
      return;
  m_columns = {{kName, kNameWidth, TitleOf(kName)}, {kSize, kDefaultWidth, TitleOf(kSize)},
               {kCreated, 130, TitleOf(kCreated)}};
  if (section == SectionOfKind(CameraKindStorage)) m_columns.push_back({kType, 60, TitleOf(kType)});
}

void CardColumns::Save(CRVIniFile& user) const {
  // The section is known only after Load, so nothing is written before it.
  if (m_section.empty() || !user.IsOpen()) return;
  user.WriteString(m_section.c_str(), "ColData", DataText().c_str());
  user.WriteString(m_section.c_str(), "ColWidths", WidthsText().c_str());
  user.WriteString(m_section.c_str(), "ColNames", NamesText().c_str());
}

std::string CardColumns::DataText() const {
  std::string text;
  for (const CardColumn& column : m_columns) text += (text.empty() ? "" : ",") + std::to_string(column.data);
  return text;
}

std::string CardColumns::WidthsText() const {
  std::string text;
  for (const CardColumn& column : m_columns) text += (text.empty() ? "" : ",") + std::to_string(column.width);
  return text;
}

// Writes the form that SplitTitles reads: each title in quotes, with commas between them. Without
// columns the text stays empty and has no quotes.
std::string CardColumns::NamesText() const {
  std::string text;
  for (const CardColumn& column : m_columns) text += (text.empty() ? "\"" : "\",\"") + column.title;
  return text.empty() ? text : text + "\"";
}

bool CardColumns::Shows(int data) const {
  return std::any_of(m_columns.begin(), m_columns.end(), [&](const CardColumn& c) { return c.data == data; });
}

// Hiding a column forgets its width and any title from the layout; shown again, it comes last, 100
// wide and with its built-in title.
void CardColumns::Toggle(int data) {
  if (data == kName || TitleOf(data).empty()) return;
  const auto found = std::find_if(m_columns.begin(), m_columns.end(), [&](const CardColumn& c) { return c.data == data; });
  if (found != m_columns.end())
    m_columns.erase(found);
  else
    m_columns.push_back({data, kDefaultWidth, TitleOf(data)});
}

// An index past the last column is ignored, and the width is held to the same 0 to 2000 as one
// read from a file.
void CardColumns::SetWidth(size_t index, int width) {
  if (index < m_columns.size()) m_columns[index].width = std::clamp(width, 0, kWidestColumn);
}
