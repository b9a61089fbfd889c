/*
 * Turns the name, place, date and size fields of the hard-disk search page into a search
 * description and back. The members hold the settings, so a description can be loaded before the
 * window exists; ShowData writes them to the controls and TakeData reads them back. UpdateControls
 * follows the state of the controls, not the members, and so runs after ShowData. For a search,
 * Validate comes first and BuildDescription second. Dates are kept as FILETIME moments and
 * converted to local time for the pickers.
 */
#include "fileinfo/search/CFileSearchExSys.h"

#include <algorithm>
#include <iterator>

#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "foundation/text/ProgramText.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/folders/CDirDialog.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kNotValidPathText = 62283, kNoTermText = 62284;
// A month counts as 30 days here: 30 times 86400 is 2592000.
constexpr INT64 kDaySeconds = 86400, kMonthSeconds = 2592000;
constexpr int kMaxUnits = 999999, kMaxKB = 9999999;

// A text id of 0 means that the fallback is shown as it stands. The data value, not the position
// in the box, is what the rest of the code works with.
struct ComboEntry {
  UINT text;
  const char* fallback;
  int data;
};
constexpr ComboEntry kDateKinds[] = {{0, "- no date restriction -", 0},
                                     {0, "Files which were created", 1},
                                     {0, "Files which were changed", 2},
                                     {0, "Files which were accessed last", 3}};
constexpr ComboEntry kUnitNames[] = {{0, "days", 1}, {0, "months", 2}};

FILETIME Now() { return FileTimeOfMoment(CTime::GetCurrentTime()); }

// Joins the halves so that two moments compare as one number. The cast must precede the shift,
// because a 32-bit value cannot be shifted by 32. High 1 and low 5 give 4294967301.
ULONGLONG Ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

void FillCombo(HWND combo, const ComboEntry* entries, size_t count, int selected) {
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < count; ++i) {
    const CString text = entries[i].text ? ProgramText(entries[i].text, entries[i].fallback) : CString(entries[i].fallback);
    // The box reports where it put the entry, which may differ from i in a sorted box, so data and
    // selection use the reported index.
    const LRESULT index = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), entries[i].data);
    if (entries[i].data == selected) ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

int ComboData(HWND combo, int fallback) {
  const LRESULT index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return fallback;
  return static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Selects by data value; a value that no entry carries leaves the selection as it was.
void SelectData(HWND combo, int data) {
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data)
      ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

SYSTEMTIME LocalOf(FILETIME moment) {
  SYSTEMTIME local{};
  CTime(moment).GetAsSystemTime(local);
  return local;
}

}  // namespace

CFileSearchExSys::CFileSearchExSys(CWnd* parent) : CFileSearchExSys(kTemplateId, parent) {
}

CFileSearchExSys::CFileSearchExSys(UINT templateId, CWnd* parent) : CSubPageBase(templateId, parent) {
  SetHelpName("Search_FileExSys");
  m_from = m_to = Now();
}

BOOL CFileSearchExSys::OnInitDialog() {
  CSubPageBase::OnInitDialog();
  for (int spin : {kLargerSpin, kSmallerSpin}) SendDlgItemMessage(spin, UDM_SETRANGE32, 0, 1000);
  // The boxes must be filled before ShowData, which can select existing entries only. ShowData
  // then applies whatever was loaded before the window existed.
  FillCombo(::GetDlgItem(m_hWnd, kDateKind), kDateKinds, std::size(kDateKinds), 0);
  FillCombo(::GetDlgItem(m_hWnd, kUnit), kUnitNames, std::size(kUnitNames), 1);
  ShowData();
  UpdateControls();
  return TRUE;
}

void CFileSearchExSys::ShowData() {
  if (!m_hWnd) return;
  SetDlgItemText(kText, m_text);
  CheckRadioButton(kAllDrives, kFolderMode, m_where ? kFolderMode : kAllDrives);
  SetDlgItemText(kFolder, m_folder);
  CheckDlgButton(kSubfolders, m_subfolders ? BST_CHECKED : BST_UNCHECKED);
  SelectData(::GetDlgItem(m_hWnd, kDateKind), m_dateKind);
  CheckRadioButton(kWithinLast, kBetween, m_dateMode ? kBetween : kWithinLast);
  SetDlgItemInt(kUnits, static_cast<UINT>(m_units), FALSE);
  SelectData(::GetDlgItem(m_hWnd, kUnit), m_unit);
  const SYSTEMTIME from = LocalOf(m_from), to = LocalOf(m_to);
  SendDlgItemMessage(kFromDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&from));
  SendDlgItemMessage(kToDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&to));
  CheckDlgButton(kLarger, m_larger ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(kLargerKB, static_cast<UINT>(m_largerKB), FALSE);
  CheckDlgButton(kSmaller, m_smaller ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(kSmallerKB, static_cast<UINT>(m_smallerKB), FALSE);
  ::EnableWindow(::GetDlgItem(m_hWnd, kFolder), m_where ? TRUE : FALSE);
}

// Without a window the members already hold the settings, so there is nothing to read. A refused
// number ends the method early: the fields read so far have been stored, the dates have not.
bool CFileSearchExSys::TakeData() {
  if (!m_hWnd) return true;
  GetDlgItemText(kText, m_text);
  m_where = IsDlgButtonChecked(kFolderMode) ? 1 : 0;
  GetDlgItemText(kFolder, m_folder);
  m_subfolders = IsDlgButtonChecked(kSubfolders) ? TRUE : FALSE;
  m_dateKind = ComboData(::GetDlgItem(m_hWnd, kDateKind), 0);
  m_dateMode = IsDlgButtonChecked(kWithinLast) ? 0 : 1;
  m_unit = ComboData(::GetDlgItem(m_hWnd, kUnit), 1);
  m_larger = IsDlgButtonChecked(kLarger) ? TRUE : FALSE;
  m_smaller = IsDlgButtonChecked(kSmaller) ? TRUE : FALSE;
  // A number is demanded only when its option is in use. With the "smaller" box unticked, a 0 in
  // its field silently keeps the old value; with the box ticked, it brings up the message and the
  // focus moves there.
  const struct {
    int id;
    int* field;
    int most;
    bool used;
  } numbers[] = {{kUnits, &m_units, kMaxUnits, m_dateKind != 0 && m_dateMode == 0},
                 {kLargerKB, &m_largerKB, kMaxKB, m_larger != FALSE},
                 {kSmallerKB, &m_smallerKB, kMaxKB, m_smaller != FALSE}};
  for (const auto& n : numbers) {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(n.id, &ok, FALSE);
    if (ok && value >= 1 && value <= static_cast<UINT>(n.most)) {
      *n.field = static_cast<int>(value);
    } else if (n.used) {
      CString text;
      text.Format("Please enter a number between 1 and %d.", n.most);
      ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
      if (CWnd* control = GetDlgItem(n.id)) control->SetFocus();
      return false;
    }
  }
  GetBetweenDates(m_from, m_to);
  return true;
}

// With no date restriction all six date controls are disabled. Otherwise both radio buttons are
// enabled, and the checked one decides between the count with its unit and the two pickers. The
// folder field is not handled here but in ShowData, OnCommand and OnBrowse.
void CFileSearchExSys::UpdateControls() {
  if (!m_hWnd) return;
  const bool dated = ComboData(::GetDlgItem(m_hWnd, kDateKind), 0) != 0;
  const bool within = IsDlgButtonChecked(kWithinLast) != 0;
  const auto enable = [this](int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE); };
  enable(kWithinLast, dated);
  enable(kBetween, dated);
  enable(kUnits, dated && within);
  enable(kUnit, dated && within);
  enable(kFromDate, dated && !within);
  enable(kToDate, dated && !within);
  enable(kLargerKB, IsDlgButtonChecked(kLarger) != 0);
  enable(kLargerSpin, IsDlgButtonChecked(kLarger) != 0);
  enable(kSmallerKB, IsDlgButtonChecked(kSmaller) != 0);
  enable(kSmallerSpin, IsDlgButtonChecked(kSmaller) != 0);
}

BOOL CFileSearchExSys::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  switch (id) {
    case kAllDrives:
      if (code != BN_CLICKED) break;
      // Choosing all drives ticks the subfolders box once; the user can still untick it
      // afterwards.
      CheckDlgButton(kSubfolders, BST_CHECKED);
      ::EnableWindow(::GetDlgItem(m_hWnd, kFolder), FALSE);
      return TRUE;
    case kFolderMode:
      if (code != BN_CLICKED) break;
      ::EnableWindow(::GetDlgItem(m_hWnd, kFolder), TRUE);
      return TRUE;
    case kFolder:
      if (code != EN_SETFOCUS) break;
      CheckRadioButton(kAllDrives, kFolderMode, kFolderMode);
      return TRUE;
    case kBrowse:
      if (code != BN_CLICKED) break;
      OnBrowse();
      return TRUE;
    case kDateKind:
      if (code != CBN_SELCHANGE) break;
      UpdateControls();
      return TRUE;
    case kWithinLast:
    case kBetween:
    case kLarger:
    case kSmaller:
      if (code != BN_CLICKED) break;
      UpdateControls();
      return TRUE;
    default:
      break;
  }
  return CSubPageBase::OnCommand(wParam, lParam);
}

void CFileSearchExSys::OnBrowse() {
  CString typed;
  GetDlgItemText(kFolder, typed);
  CDirDialog picker(typed.IsEmpty() ? "c:\\" : typed.GetString(), nullptr, 0, this);
  picker.SetTitle("Select a folder...");
  if (picker.DoModal() != IDOK) return;
  CString folder = picker.GetPath();
  while (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\') folder.Delete(folder.GetLength() - 1);
  if (folder.IsEmpty()) return;
  folder += '\\';
  SetDlgItemText(kFolder, folder);
  ::EnableWindow(::GetDlgItem(m_hWnd, kFolder), TRUE);
  CheckRadioButton(kAllDrives, kFolderMode, kFolderMode);
}

int CFileSearchExSys::ShowMessage(const CString& text, UINT flags) {
  return InfoMessageBox(text, 0, flags, (flags & MB_YESNO) ? IDNO : IDOK, this, nullptr);
}

bool CFileSearchExSys::Validate() {
  if (!TakeData()) return false;
  bool valid = false;
  if (!m_folder.IsEmpty()) {
    CString pattern = m_folder;
    if (pattern[pattern.GetLength() - 1] != '\\') pattern += '\\';
    pattern += "*.*";
    WIN32_FIND_DATA data{};
    // Probes the folder by asking for its first entry. This happens whichever place is chosen, but
    // the outcome matters in folder mode alone.
    const HANDLE find = FindFirstFile(pattern, &data);
    valid = find != INVALID_HANDLE_VALUE;
    if (valid) FindClose(find);
  }
  if (m_where == 1 && !valid) {
    ShowMessage(ProgramText(kNotValidPathText, "Not a valid search path."), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (!m_text.IsEmpty()) return true;
  if (ShowMessage(ProgramText(kNoTermText, "No search term. Continue?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  m_text = "*";
  // BuildDescription reads the controls again, so the asterisk has to be in the field too or it
  // would be lost.
  if (m_hWnd) SetDlgItemText(kText, m_text);
  return true;
}

// Run Validate first: the result of TakeData is not looked at here, so a refused number would
// leave older values in the description.
CFileSearchDescriptionHD* CFileSearchExSys::BuildDescription() {
  TakeData();
  auto* description = new CFileSearchDescriptionHD();
  description->SetRoot(m_where == 1 ? m_folder.GetString() : "");
  description->SetSearchString(m_text);
  description->m_caseSensitive = FALSE;
  description->m_recursive = m_subfolders;
  description->m_wordsMode = FALSE;
  if (m_dateKind != 0) {
    if (m_dateMode == 0) {
      const CTime now = CTime::GetCurrentTime();
      // Three months give 7776000 seconds, or 90 days. The cast widens the product to 64 bits,
      // which large counts need: 999999 months are 2591997408000 seconds.
      const INT64 span = static_cast<INT64>(m_units) * (m_unit == 2 ? kMonthSeconds : kDaySeconds);
      description->SetHiDate(now);
      description->SetLoDate(CTime(now.GetTime() - span));
      // Interval type 1 means days, 2 months and 0 fixed dates; LoadDescription reads the same
      // codes.
      description->m_timeIntervalType = m_unit == 2 ? 2 : 1;
    } else {
      FILETIME lower{}, upper{};
      GetBetweenDates(lower, upper);
      description->SetLoFileTime(lower);
      description->SetHiFileTime(upper);
      description->m_timeIntervalType = 0;
    }
  }
  description->m_timeMode = m_dateKind;
  if (m_larger) description->SetLoSizeKB(static_cast<unsigned>(m_largerKB));
  if (m_smaller) description->SetHiSizeKB(static_cast<unsigned>(m_smallerKB));
  return description;
}

void CFileSearchExSys::LoadDescription(CFileSearchDescriptionBase* base) {
  auto* description = dynamic_cast<CFileSearchDescriptionHD*>(base);
  // A description of another kind supplies just its location text, and null changes nothing.
  if (!description) {
    if (base) {
      m_folder = base->GetLocationText();
      if (m_hWnd) SetDlgItemText(kFolder, m_folder);
    }
    return;
  }
  m_folder = description->GetRoot().GetFullPath();
  m_where = m_folder.IsEmpty() ? 0 : 1;
  m_subfolders = description->m_recursive;
  m_text = description->GetSearchString();
  m_smaller = description->HasUpperSizeLimit() ? TRUE : FALSE;
  if (m_smaller) m_smallerKB = std::max(1, static_cast<int>(description->GetHiSizeKB()));
  m_larger = description->GetLoSizeKB() > 0 ? TRUE : FALSE;
  if (m_larger) m_largerKB = static_cast<int>(description->GetLoSizeKB());
  m_units = std::max(1, description->GetIntervalCount());
  m_dateKind = description->m_timeMode;
  m_unit = description->m_timeIntervalType == 1 ? 1 : 2;
  SetBetweenDates(description->GetLoFileTime(), description->GetHiFileTime());
  // Has to follow SetBetweenDates, which switches to fixed dates. Type 2, for example, gives mode
  // 0 with unit 2: the last so many months.
  m_dateMode = description->m_timeIntervalType != 0 ? 0 : 1;
  ShowData();
  UpdateControls();
}

void CFileSearchExSys::SetBetweenDates(FILETIME lower, FILETIME upper) {
  m_dateMode = 1;
  m_from = lower;
  m_to = upper;
  // Without a window the members are enough, because OnInitDialog shows them later.
  if (!m_hWnd) return;
  const SYSTEMTIME from = LocalOf(lower), to = LocalOf(upper);
  SendDlgItemMessage(kFromDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&from));
  SendDlgItemMessage(kToDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&to));
}

// The pickers show the user's wall clock; the bounds are the moments it names.
void CFileSearchExSys::GetBetweenDates(FILETIME& lower, FILETIME& upper) {
  // Works on copies because TakeData passes m_from and m_to themselves as the outputs. A picker
  // that reports no date leaves the member's value in force.
  FILETIME a = m_from, b = m_to;
  if (m_hWnd) {
    SYSTEMTIME from{}, to{};
    if (SendDlgItemMessage(kFromDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&from)) == GDT_VALID)
      a = FileTimeOfMoment(CTime(from));
    if (SendDlgItemMessage(kToDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&to)) == GDT_VALID)
      b = FileTimeOfMoment(CTime(to));
  }
  // Dates entered the wrong way round are swapped: from 10 May to 1 May gives 1 May as the lower
  // bound and 10 May as the upper.
  lower = Ticks(a) <= Ticks(b) ? a : b;
  upper = Ticks(a) <= Ticks(b) ? b : a;
}
