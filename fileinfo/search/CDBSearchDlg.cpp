/*
 * Lets the user describe a database search, by a quick text or by rows of column, comparison and
 * value, and converts it to a search description and back. TakeData and ReadRow bring the controls
 * into members, from which BuildDescription makes the condition and the description;
 * LoadDescription goes the other way through ShowRow and ShowData. The column chosen in a row
 * fixes its value kind, and SetUpRow shows the controls for that kind. The page keeps a counted
 * reference to its current description.
 */
#include "fileinfo/search/CDBSearchDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <iterator>

#include "browser/items/ColumnKinds.h"
#include "fileinfo/search/CFileSearchDescriptionDB.h"
#include "files/manager/GenreComboBox.h"
#include "files/manager/IDatabaseHandler.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/search/DBSearchConditions.h"
#include "platform/base/CTime.h"
#include "platform/mfc/CComboBox.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "rvdba/conditions/IRVDBCondition.h"

namespace {

using lumira::user::ResourceTable;
using DbPage = CDBSearchDlg;

// Selects the control that holds a row's value: the edit for text, the edit with its spin for
// numbers, the date picker for dates, the combo for choices. kNone leaves a disabled edit.
enum class DbPageValueKind { kNone, kText, kNumber, kDate, kChoice };

struct DbPageChoice {
  // Zero means there is no program text to look up and the fallback is shown as it stands.
  UINT text;
  const char* fallback;
  // Stored as the item data of the combo entry, which is how a selection is read back without
  // regard to its wording.
  int data;
};

// The criteria's columns in the order the column combo receives them; a
// column with a list-column kind is offered only when the column catalogue
// marks that kind searchable.
struct DbPageColumnEntry {
  // Serves twice: as the id of the column's program text and as the item data of its entry in the
  // column combo.
  UINT column;
  const char* fallback;
  DbPageValueKind kind;
  // Below zero the column is offered unconditionally; otherwise DbPageOffered looks this kind up.
  int listKind;
};
constexpr DbPageColumnEntry kDbPageColumns[] = {
    {kSearchNone, "- no search -", DbPageValueKind::kNone, -1},
    {kSearchArtist, "Artist", DbPageValueKind::kText, -1},
    {kSearchName, "Name", DbPageValueKind::kText, -1},
    {kSearchLength, "Length", DbPageValueKind::kNumber, -1},
    {kSearchAlbum, "Album", DbPageValueKind::kText, -1},
    {kSearchYear, "Year", DbPageValueKind::kNumber, -1},
    {kSearchGenre, "Genre", DbPageValueKind::kChoice, -1},
    {kSearchDiscType, "Disc type", DbPageValueKind::kChoice, -1},
    {kSearchPath, "Path", DbPageValueKind::kText, -1},
    {kSearchComment, "Comment", DbPageValueKind::kText, -1},
    {kSearchLastModified, "Last modified", DbPageValueKind::kDate, -1},
    {kSearchCreationDate, "Creation date", DbPageValueKind::kDate, -1},
    {kSearchFileCreationDate, "Creation date (file)", DbPageValueKind::kDate, -1},
    {kSearchContent, "Content", DbPageValueKind::kChoice, -1},
    {kSearchType, "Type", DbPageValueKind::kChoice, -1},
    {kSearchVolumeName, "Volume name", DbPageValueKind::kText, -1},
    {kSearchVolumeNumber, "Volume number", DbPageValueKind::kText, -1},
    {kSearchValuation, "My valuation", DbPageValueKind::kChoice, -1},
    {kSearchTempo, "Tempo", DbPageValueKind::kNumber, 20},
    {kSearchDimensions, "Dimensions", DbPageValueKind::kNumber, 21},
    {kSearchInfo, "Info", DbPageValueKind::kChoice, -1},
    {kSearchKBit, "kBit", DbPageValueKind::kNumber, 17},
};

const DbPageColumnEntry* DbPageFindColumn(UINT column) {
  for (const DbPageColumnEntry& entry : kDbPageColumns)
    if (entry.column == column) return &entry;
  return nullptr;
}

// A column missing from the table counts as kNone, so a row that names one carries no value.
DbPageValueKind DbPageKindOf(UINT column) {
  const DbPageColumnEntry* entry = DbPageFindColumn(column);
  return entry ? entry->kind : DbPageValueKind::kNone;
}

// A kind that is not in the catalogue is treated like one whose lowest chooser bit is clear: the
// column is left out.
bool DbPageOffered(const DbPageColumnEntry& entry) {
  if (entry.listKind < 0) return true;
  const ColumnKind* kind = GetColumnKind(entry.listKind);
  return kind && (kind->chooserMask & 1);
}

constexpr DbPageChoice kDbPageOperatorWords[] = {
    {59496, "equals", kCompareEquals},          {59668, "not equal to", kCompareNotEqual},
    {59493, "larger than", kCompareLarger},     {59494, "smaller than", kCompareSmaller},
    {59495, "contains", kCompareContains},
};

// The comparisons a column allows, in the order the combo shows them. The first is preselected by
// SetUpRow, so its place matters. Columns not named here, such as artist or genre, get the full
// set including "contains".
std::vector<int> DbPageOperatorsOf(UINT column) {
  switch (column) {
    case kSearchNone: return {};
    case kSearchDimensions: return {kCompareLarger, kCompareSmaller};
    case kSearchLastModified:
    case kSearchCreationDate:
    case kSearchFileCreationDate: return {kCompareEquals, kCompareLarger, kCompareSmaller};
    case kSearchContent:
    case kSearchType:
    case kSearchDiscType:
    case kSearchInfo: return {kCompareEquals, kCompareNotEqual};
    case kSearchYear:
    case kSearchLength:
    case kSearchKBit:
    case kSearchTempo:
    case kSearchVolumeNumber:
    case kSearchValuation: return {kCompareEquals, kCompareNotEqual, kCompareLarger, kCompareSmaller};
    default: return {kCompareEquals, kCompareNotEqual, kCompareLarger, kCompareSmaller, kCompareContains};
  }
}

constexpr DbPageChoice kDbPageContents[] = {{0, "Audio", 1}, {0, "Videos", 2}, {0, "Photos", 4}, {0, "Playlist", 8}};
constexpr DbPageChoice kDbPageDiscTypes[] = {
    {0, "Local device", 1}, {0, "Removable device", 2}, {0, "CD/DVD", 3}, {0, "unknown", 4}};
constexpr DbPageChoice kDbPageInfos[] = {
    {0, "Podcast", 0x200000}, {0, "Purchased music", 0x10000}, {0, "DRM-protected music", 0x20000}};
// The data rises by 51 for each star: three stars give 153 and five give 255.
constexpr DbPageChoice kDbPageValuations[] = {{0, "-", 0},           {0, " *", 51},          {0, " * *", 102},
                                  {0, " * * *", 153},    {0, " * * * *", 204},   {0, " * * * * *", 255}};

// The spin's range and start for a numeric column.
struct DbPageSpinRange {
  // The start value is used when a row is reset, and must lie between low and high because the
  // spin limits its position to the range.
  int low, high, start;
};
DbPageSpinRange DbPageRangeOf(UINT column) {
  switch (column) {
    case kSearchYear: return {0, 3000, 2001};
    case kSearchLength: return {0, 32000, 210};
    case kSearchKBit: return {8, 320, 128};
    case kSearchTempo: return {40, 240, 120};
    default: return {0, 9999, 800};
  }
}

// A length in seconds as the edit shows it.
CString DbPageLengthText(int seconds) {
  // 3725 seconds give "01:02:05".
  CString text;
  text.Format("%02i:%02i:%02i", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

CString DbPageNumberText(UINT column, int value) {
  if (column == kSearchLength) return DbPageLengthText(value);
  CString text;
  text.Format("%i", value);
  return text;
}

int DbPageSelectedData(HWND combo, int fallback) {
  const LRESULT index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers with a negative value when nothing is selected or the control does not
  // exist.
  if (index < 0) return fallback;
  return static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

CString DbPageSelectedText(HWND combo) {
  CString text;
  const LRESULT index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return text;
  const LRESULT length = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // Covers both an error and an empty entry. The buffer below takes one more character for the
  // terminating zero.
  if (length <= 0) return text;
  ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length) + 1)));
  text.ReleaseBuffer();
  return text;
}

// Without a match the selection is left as it was, and the false result lets the caller choose a
// fallback, as ShowRow does.
bool DbPageSelectByData(HWND combo, int data) {
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) {
      ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return true;
    }
  return false;
}

// The settings keep a value without its leading blanks (" * *" comes back
// as "* *"), so entries are compared without them.
void DbPageSelectByText(HWND combo, const CString& text) {
  CString wanted = text;
  wanted.Trim();
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  // Selects the entries one after another, since DbPageSelectedText reads the current selection. A
  // match simply stays selected; without one the first entry is chosen.
  for (int i = 0; i < count; ++i) {
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    CString entry = DbPageSelectedText(combo);
    entry.Trim();
    if (entry == wanted) return;
  }
  ::SendMessage(combo, CB_SETCURSEL, 0, 0);
}

int DbPageAddEntry(HWND combo, const CString& text, int data) {
  const LRESULT index = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  // The index comes from the combo itself, because a sorted combo may insert the entry somewhere
  // other than at the end.
  if (index >= 0) ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  return static_cast<int>(index);
}

template <size_t N>
void DbPageAddChoices(HWND combo, const DbPageChoice (&choices)[N]) {
  for (const DbPageChoice& choice : choices)
    DbPageAddEntry(combo, choice.text ? ProgramText(choice.text, choice.fallback) : CString(choice.fallback), choice.data);
}

SYSTEMTIME DbPageToday() {
  SYSTEMTIME now{};
  CTime::GetCurrentTime().GetAsSystemTime(now);
  return now;
}

// The page's condition from its entries, or null.
rvdba::IRVDBCondition* DbPageMakeCondition(const CDBSearchDlg& page) {
  auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  if (!handler) return nullptr;
  rvdba::IRVDBCondition* condition = nullptr;
  const int mask = DBSearchMediaMask(page.m_audio != FALSE, page.m_photos != FALSE, page.m_videos != FALSE);
  if (!BuildSearchCondition(*handler, page.m_quickText, mask, page.m_criteria.data(), CDBSearchDlg::kRowCount,
                            page.m_combination, &condition))
    return nullptr;
  return condition;
}

}  // namespace

CDBSearchDlg::CDBSearchDlg(CWnd* parent) : CSubPageBase(kTemplateId, parent), m_criteria(kRowCount) {
  SetHelpName("DB_Search");
}

CDBSearchDlg::~CDBSearchDlg() { SetDescription(nullptr); }

void CDBSearchDlg::SetDescription(CFileSearchDescriptionDB* description) {
  // Taking the new reference before dropping the old one keeps the object alive when the same
  // description is set again.
  if (description) description->AddRef();
  if (m_description) m_description->Release();
  m_description = description;
}

BOOL CDBSearchDlg::OnInitDialog() {
  CSubPageBase::OnInitDialog();
  // Must come before the rows are set up: SetUpRow fills the list for the type column from these
  // extensions.
  m_extensions = ListUsedExtensions();
  for (int row = 0; row < kRowCount; ++row) {
    FillColumnCombo(row);
    SetUpRow(row, true);
  }
  if (m_description) {
    // A description given before the window existed was only stored by LoadDescription; it is
    // loaded again here to fill the controls. The extra reference holds it while LoadDescription
    // sets m_description anew.
    CFileSearchDescriptionDB* kept = m_description;
    kept->AddRef();
    LoadDescription(kept);
    kept->Release();
  } else {
    ShowData();
  }
  if (HWND quick = ::GetDlgItem(m_hWnd, kQuickText)) ::SetFocus(quick);
  return FALSE;
}

void CDBSearchDlg::FillColumnCombo(int row) {
  HWND combo = ::GetDlgItem(m_hWnd, kRows[row].column);
  if (!combo) return;
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (const DbPageColumnEntry& entry : kDbPageColumns) {
    if (!DbPageOffered(entry)) continue;
    const CString text = ProgramText(entry.column, entry.fallback);
    // Two columns may have the same text in the program's language. The combo then gets the first
    // one of the table, as the user could not tell them apart.
    if (::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString())) >=
        0)
      continue;
    DbPageAddEntry(combo, text, static_cast<int>(entry.column));
  }
  DbPageSelectByData(combo, kSearchNone);
}

// Rebuilds a row for the column selected in its combo: the comparisons, the visible value control,
// and that control's range or entries. The earlier selections in the comparison and value combos
// are lost. With resetValue false the edit's text and the spin's position are kept, while a date
// still goes back to today.
void CDBSearchDlg::SetUpRow(int row, bool resetValue) {
  const RowControls& ids = kRows[row];
  const UINT column = static_cast<UINT>(DbPageSelectedData(::GetDlgItem(m_hWnd, ids.column), kSearchNone));
  const DbPageValueKind kind = DbPageKindOf(column);
  HWND condition = ::GetDlgItem(m_hWnd, ids.condition), values = ::GetDlgItem(m_hWnd, ids.valueCombo);
  HWND edit = ::GetDlgItem(m_hWnd, ids.valueEdit), spin = ::GetDlgItem(m_hWnd, ids.spin);
  HWND date = ::GetDlgItem(m_hWnd, ids.date);
  ::SendMessage(condition, CB_RESETCONTENT, 0, 0);
  // The outer loop runs over the allowed comparisons, so their order and not that of the word
  // table decides the order in the combo.
  for (int op : DbPageOperatorsOf(column))
    for (const DbPageChoice& word : kDbPageOperatorWords)
      if (word.data == op) DbPageAddEntry(condition, ProgramText(word.text, word.fallback), op);
  ::SendMessage(condition, CB_SETCURSEL, 0, 0);

  // An unused row also shows the edit, disabled further down, so that it does not look empty.
  const bool useEdit = kind == DbPageValueKind::kText || kind == DbPageValueKind::kNumber || kind == DbPageValueKind::kNone;
  ::ShowWindow(edit, useEdit ? SW_SHOW : SW_HIDE);
  ::ShowWindow(spin, kind == DbPageValueKind::kNumber ? SW_SHOW : SW_HIDE);
  ::ShowWindow(date, kind == DbPageValueKind::kDate ? SW_SHOW : SW_HIDE);
  ::ShowWindow(values, kind == DbPageValueKind::kChoice ? SW_SHOW : SW_HIDE);
  const BOOL active = kind != DbPageValueKind::kNone ? TRUE : FALSE;
  for (HWND control : {condition, values, edit, spin, date}) ::EnableWindow(control, active);

  if (kind == DbPageValueKind::kNumber) {
    // The range is set before the position, because an up-down control moves a position outside
    // its range to the nearest limit.
    const DbPageSpinRange range = DbPageRangeOf(column);
    ::SendMessage(spin, UDM_SETRANGE32, static_cast<WPARAM>(range.low), range.high);
    if (resetValue) {
      ::SendMessage(spin, UDM_SETPOS32, 0, range.start);
      ::SetWindowText(edit, DbPageNumberText(column, range.start));
    }
  } else if (kind == DbPageValueKind::kDate) {
    const SYSTEMTIME today = DbPageToday();
    ::SendMessage(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&today));
  } else if (resetValue) {
    ::SetWindowText(edit, "");
  }
  // The value combo is filled only for choices; other kinds have it hidden.
  if (kind != DbPageValueKind::kChoice) return;
  ::SendMessage(values, CB_RESETCONTENT, 0, 0);
  switch (column) {
    case kSearchGenre: {
      CComboBox box;
      box.Attach(values);
      FillGenreComboBox(&box, nullptr, FALSE);
      // Gives the handle back before the wrapper is destroyed, as the combo belongs to the dialog
      // and not to this temporary object.
      box.Detach();
      break;
    }
    case kSearchContent: DbPageAddChoices(values, kDbPageContents); break;
    case kSearchDiscType: DbPageAddChoices(values, kDbPageDiscTypes); break;
    case kSearchInfo: DbPageAddChoices(values, kDbPageInfos); break;
    case kSearchValuation: DbPageAddChoices(values, kDbPageValuations); break;
    case kSearchType:
      for (const DBSearchExtension& extension : m_extensions) DbPageAddEntry(values, extension.name, extension.id);
      break;
    default: break;
  }
  ::SendMessage(values, CB_SETCURSEL, 0, 0);
}

// A nonzero m_combination means "or", zero means "and"; the same word stands between all rows,
// since they share one combination.
void CDBSearchDlg::ShowJoinLabels() {
  const CString word = m_combination ? ProgramText(59503, "or") : ProgramText(59502, "and");
  for (int id : {kJoinLabel1, kJoinLabel2}) SetDlgItemText(id, word);
}

void CDBSearchDlg::ShowData() {
  // Before the window exists there is nothing to fill, and the members alone carry the state.
  if (!m_hWnd) return;
  SetDlgItemText(kQuickText, m_quickText);
  CheckDlgButton(kAudio, m_audio ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kPhotos, m_photos ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kVideos, m_videos ? BST_CHECKED : BST_UNCHECKED);
  // Clears the buttons in the id range from kAnd to kOr before checking one, so no foreign control
  // may have an id between them.
  CheckRadioButton(kAnd, kOr, m_combination ? kOr : kAnd);
  SetDlgItemInt(kMaxResults, static_cast<UINT>(m_maxResults), FALSE);
  ShowJoinLabels();
}

// Puts a stored criterion into the row's controls. The column comes first, as SetUpRow reads it
// and refills the comparison and value lists; anything selected in them earlier would be wiped. A
// column the combo does not offer falls back to "- no search -".
void CDBSearchDlg::ShowRow(int row) {
  const RowControls& ids = kRows[row];
  const DBSearchCriterion& criterion = m_criteria[row];
  if (!DbPageSelectByData(::GetDlgItem(m_hWnd, ids.column), static_cast<int>(criterion.column)))
    DbPageSelectByData(::GetDlgItem(m_hWnd, ids.column), kSearchNone);
  SetUpRow(row, true);
  DbPageSelectByData(::GetDlgItem(m_hWnd, ids.condition), criterion.comparator);
  switch (DbPageKindOf(criterion.column)) {
    case DbPageValueKind::kText:
      SetDlgItemText(ids.valueEdit, criterion.value);
      break;
    case DbPageValueKind::kNumber:
      SetDlgItemText(ids.valueEdit, criterion.value);
      // Brings the spin into line with the loaded text for the columns that OnValueEdited handles.
      OnValueEdited(row);
      break;
    case DbPageValueKind::kDate: {
      SYSTEMTIME day = DbPageToday();
      int year = 0, month = 0, dayOfMonth = 0;
      // Expects the form that ReadRow writes, such as "2020-05-17". If fewer than three numbers
      // are found, the picker shows today.
      if (std::sscanf(criterion.value.GetString(), "%d-%d-%d", &year, &month, &dayOfMonth) == 3) {
        day.wYear = static_cast<WORD>(year);
        day.wMonth = static_cast<WORD>(month);
        day.wDay = static_cast<WORD>(dayOfMonth);
      }
      SendDlgItemMessage(ids.date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
      break;
    }
    case DbPageValueKind::kChoice:
      DbPageSelectByText(::GetDlgItem(m_hWnd, ids.valueCombo), criterion.value);
      break;
    case DbPageValueKind::kNone:
      break;
  }
}

void CDBSearchDlg::ReadRow(int row) {
  const RowControls& ids = kRows[row];
  DBSearchCriterion& criterion = m_criteria[row];
  // Starts from an empty criterion, so neither a value nor data of the column chosen before can
  // remain.
  criterion = DBSearchCriterion{};
  criterion.column = static_cast<UINT>(DbPageSelectedData(::GetDlgItem(m_hWnd, ids.column), kSearchNone));
  criterion.comparator = DbPageSelectedData(::GetDlgItem(m_hWnd, ids.condition), kCompareEquals);
  switch (DbPageKindOf(criterion.column)) {
    case DbPageValueKind::kText:
    case DbPageValueKind::kNumber:
      GetDlgItemText(ids.valueEdit, criterion.value);
      break;
    case DbPageValueKind::kDate: {
      SYSTEMTIME day{};
      // When the picker gives no valid date, the value stays empty.
      if (SendDlgItemMessage(ids.date, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&day)) == GDT_VALID)
        criterion.value.Format("%04d-%02d-%02d", day.wYear, day.wMonth, day.wDay);
      break;
    }
    case DbPageValueKind::kChoice: {
      HWND values = ::GetDlgItem(m_hWnd, ids.valueCombo);
      // Both the text and the data are read, but BuildDescription stores just the text in a line.
      // That is why ShowRow finds the entry again by its text.
      criterion.value = DbPageSelectedText(values);
      criterion.data = DbPageSelectedData(values, 0);
      break;
    }
    case DbPageValueKind::kNone:
      break;
  }
}

// Copies the controls into the members. Without a window the members are taken as they are and the
// call succeeds. A maximum that is not a number or lies outside the limits gets the focus and
// returns false; the quick text and the check boxes have been taken by then, the rows have not.
bool CDBSearchDlg::TakeData() {
  if (!m_hWnd) return true;
  GetDlgItemText(kQuickText, m_quickText);
  m_audio = IsDlgButtonChecked(kAudio) ? TRUE : FALSE;
  m_photos = IsDlgButtonChecked(kPhotos) ? TRUE : FALSE;
  m_videos = IsDlgButtonChecked(kVideos) ? TRUE : FALSE;
  m_combination = IsDlgButtonChecked(kOr) ? 1 : 0;
  BOOL ok = FALSE;
  const UINT most = GetDlgItemInt(kMaxResults, &ok, FALSE);
  if (!ok || most < kMinResults || most > kMostResults) {
    if (CWnd* edit = GetDlgItem(kMaxResults)) edit->SetFocus();
    return false;
  }
  m_maxResults = static_cast<int>(most);
  // The control is optional in the template; where it is absent the member keeps its value.
  if (::GetDlgItem(m_hWnd, kExtraOption)) m_extraOption = IsDlgButtonChecked(kExtraOption) ? TRUE : FALSE;
  for (int row = 0; row < kRowCount; ++row) ReadRow(row);
  return true;
}

// The description is not built when the entries were refused, so the former one remains.
bool CDBSearchDlg::BuildDescriptionFromDialog() { return TakeData() && BuildDescription(); }

bool CDBSearchDlg::BuildDescription() {
  DbRef<rvdba::IRVDBCondition> condition(DbPageMakeCondition(*this));
  // Without a condition the page keeps the description it had.
  if (!condition) return false;
  auto* description = new CFileSearchDescriptionDB(condition.get());
  // The rows are stored only when there is no quick text; with one, the description's lines keep
  // what its constructor gave them.
  if (m_quickText.IsEmpty()) {
    for (int row = 0; row < kRowCount; ++row) {
      const DBSearchCriterion& criterion = m_criteria[row];
      CFileSearchExpertLine line;
      int year = 0, month = 0, day = 0;
      // A date goes into the line as a date so that LoadDescription can get it back through
      // GetDate. A date column whose value does not parse is stored with its text instead.
      if (DbPageKindOf(criterion.column) == DbPageValueKind::kDate &&
          std::sscanf(criterion.value.GetString(), "%d-%d-%d", &year, &month, &day) == 3)
        line.SetDate(static_cast<int>(criterion.column), criterion.comparator, CTime(year, month, day, 0, 0, 0));
      else
        line.Set(static_cast<int>(criterion.column), criterion.comparator, criterion.value);
      description->SetExpertLine(row, line);
    }
  }
  description->m_maxResults = m_maxResults;
  description->m_easyAudio = m_audio ? 1 : 0;
  description->m_easyImage = m_photos ? 1 : 0;
  description->m_easyVideo = m_videos ? 1 : 0;
  description->m_easySearch = m_quickText;
  // The description's logic counts "and" as 1, the page's radio "or".
  description->m_logic = m_combination ? 0 : 1;
  SetDescription(description);
  // SetDescription has taken its own reference, so the one from creation is given up here and the
  // page stays the holder.
  description->Release();
  return true;
}

// Ignores null and descriptions of another type, leaving the page as it was. Without a window it
// just keeps the reference, and OnInitDialog calls it again once the controls exist.
void CDBSearchDlg::LoadDescription(CFileSearchDescriptionBase* base) {
  auto* description = dynamic_cast<CFileSearchDescriptionDB*>(base);
  if (!description) return;
  SetDescription(description);
  if (!m_hWnd) return;
  m_quickText = description->m_easySearch;
  m_audio = description->m_easyAudio ? TRUE : FALSE;
  m_photos = description->m_easyImage ? TRUE : FALSE;
  m_videos = description->m_easyVideo ? TRUE : FALSE;
  // The reverse of the conversion in BuildDescription: a logic of 1 becomes 0, the "and" button.
  // Both places must change together.
  m_combination = description->m_logic ? 0 : 1;
  // Brings a stored maximum within the limits that TakeData checks, so that a loaded search is not
  // refused on OK because of it.
  m_maxResults = std::clamp(description->m_maxResults, kMinResults, kMostResults);
  for (int row = 0; row < kRowCount; ++row) {
    const CFileSearchExpertLine& line = description->GetExpertLine(row);
    DBSearchCriterion& criterion = m_criteria[row];
    criterion = DBSearchCriterion{};
    criterion.column = static_cast<UINT>(line.m_column);
    criterion.comparator = line.m_operator;
    if (DbPageKindOf(criterion.column) == DbPageValueKind::kDate) {
      const CTime day = line.GetDate();
      // The same form that ShowRow parses right after this.
      criterion.value.Format("%04d-%02d-%02d", day.GetYear(), day.GetMonth(), day.GetDay());
    } else {
      criterion.value = line.m_comparand;
    }
    ShowRow(row);
  }
  ShowData();
  // Selects the whole quick text, so that typing replaces it.
  if (!m_quickText.IsEmpty()) SendDlgItemMessage(kQuickText, EM_SETSEL, 0, -1);
}

void CDBSearchDlg::OnSpin(HWND spin) {
  for (int row = 0; row < kRowCount; ++row) {
    // The spin is recognised by its window handle, which tells the row it belongs to.
    if (::GetDlgItem(m_hWnd, kRows[row].spin) != spin) continue;
    const UINT column = static_cast<UINT>(DbPageSelectedData(::GetDlgItem(m_hWnd, kRows[row].column), kSearchNone));
    const int position = static_cast<int>(::SendMessage(spin, UDM_GETPOS32, 0, 0));
    // Changing the edit may raise EN_CHANGE and so lead to OnValueEdited. That method moves the
    // spin but does not write the edit, so the exchange ends there.
    SetDlgItemText(kRows[row].valueEdit, DbPageNumberText(column, position));
  }
}

// Typing a year or a length moves the spin button with it; a value it
// cannot hold puts the spin to its usual value.
void CDBSearchDlg::OnValueEdited(int row) {
  const UINT column = static_cast<UINT>(DbPageSelectedData(::GetDlgItem(m_hWnd, kRows[row].column), kSearchNone));
  // Other numeric columns are left out: typing in them does not move the spin.
  if (column != kSearchYear && column != kSearchLength) return;
  CString text;
  GetDlgItemText(kRows[row].valueEdit, text);
  int position = 0;
  if (column == kSearchYear) {
    position = std::atoi(text.GetString());
    // Text that does not begin with a number is read as 0 and therefore gives 2001 as well, while
    // "1999" is kept.
    if (position < 1 || position > 2999) position = 2001;
  } else {
    int hours = 0, minutes = 0, seconds = 0;
    std::sscanf(text.GetString(), "%i:%i:%i", &hours, &minutes, &seconds);
    // Computed in 64 bits, so a very large number of hours cannot overflow before the range is
    // checked.
    const long long total = static_cast<long long>(hours) * 3600 + minutes * 60LL + seconds;
    // A total of zero, a negative one or one above 31999 seconds puts the spin to 61.
    position = total <= 0 || total > 31999 ? 61 : static_cast<int>(total);
  }
  SendDlgItemMessage(kRows[row].spin, UDM_SETPOS32, 0, position);
}

BOOL CDBSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  if ((id == kAnd || id == kOr) && code == BN_CLICKED) {
    // Kept up to date on the click so that the labels between the rows change at once; TakeData
    // reads the buttons again later.
    m_combination = id == kOr ? 1 : 0;
    ShowJoinLabels();
    return TRUE;
  }
  for (int row = 0; row < kRowCount; ++row) {
    if (id == kRows[row].column && code == CBN_SELCHANGE) {
      // A new column makes the old comparison and value meaningless, so the row is reset as a
      // whole.
      SetUpRow(row, true);
      return TRUE;
    }
    if (id == kRows[row].valueEdit && code == EN_CHANGE) {
      OnValueEdited(row);
      return TRUE;
    }
  }
  return CSubPageBase::OnCommand(wParam, lParam);
}

LRESULT CDBSearchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An up-down control reports its changes to the parent as WM_VSCROLL with its own handle in
  // lParam. A zero lParam means the window's own scroll bar, which the base class handles.
  if (message == WM_VSCROLL && lParam) {
    OnSpin(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  return CSubPageBase::WindowProc(message, wParam, lParam);
}

// Inside a host the base class deals with OK. Standing alone the page ends its own dialog, and
// reports IDCANCEL when no description could be built, so IDOK means that GetDescription returns
// the search just entered.
void CDBSearchDlg::OnOK() {
  if (GetHost()) {
    CSubPageBase::OnOK();
    return;
  }
  if (BuildDescriptionFromDialog())
    EndDialog(IDOK);
  else
    EndDialog(IDCANCEL);
}
