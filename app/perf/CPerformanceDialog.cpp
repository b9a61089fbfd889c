/*
 * Shows the registered meters as rows of static controls that a timer keeps up to date. Refresh
 * copies the registered meters into a display list, sorts and filters it and counts its lines;
 * UpdateView then writes the part selected by the scroll position into the rows. Menu commands
 * change the flag bits or the group map, and the sorting and group commands rebuild the display
 * list, whose new order appears at the next timer tick or scroll. Flags, group choices and window
 * position go through the program settings.
 */
#include "app/perf/CPerformanceDialog.h"

#include <algorithm>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/RvPath.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Time.h"
#include "platform/base/Printf.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CMenu.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

constexpr const char* kPerformanceSection = "PerformanceMeter";
constexpr const char* kAllowedSuffix = "_Allowed";
constexpr const char* kUserModeGroup = "UserMode";

// True only when a configuration manager exists and its settings file is open; callers go on with
// their defaults, or skip saving, when it is false.
bool ProgramSettings(CRVIniFile& file) {
  CConfigurationManager* manager = GetConfigurationManager();
  if (!manager) return false;
  manager->GetProgramSettings(file);
  return file.IsOpen();
}

bool LessByName(const CAsynchPerformanceMeter* a, const CAsynchPerformanceMeter* b) {
  return _stricmp(a->GetName().c_str(), b->GetName().c_str()) < 0;
}

bool SameGroup(const CAsynchPerformanceMeter* a, const CAsynchPerformanceMeter* b) {
  return _stricmp(a->GetGroup().c_str(), b->GetGroup().c_str()) == 0;
}

void AppendText(HANDLE file, const std::string& text) {
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

CPerformanceDialog::CPerformanceDialog() {
  LOGFONT font{};
  // A negative height asks for the character height, not the cell height.
  font.lfHeight = -11;
  lstrcpyn(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
  m_font = CreateFontIndirect(&font);
}

CPerformanceDialog::~CPerformanceDialog() {
  {
    std::lock_guard lock(m_lock);
    // Meters can outlive the window, so each one drops its names before the list forgets it. The
    // block ends the lock before the window is destroyed.
    for (CAsynchPerformanceMeter* meter : m_meters) meter->ReleaseNames();
    m_meters.clear();
    m_display.clear();
  }
  if (GetSafeHwnd()) DestroyWindow();
  if (m_font) DeleteObject(m_font);
}

void CPerformanceDialog::AddMeter(CAsynchPerformanceMeter* meter) {
  std::lock_guard lock(m_lock);
  m_meters.push_back(meter);
}

void CPerformanceDialog::RemoveMeter(CAsynchPerformanceMeter* meter) {
  std::lock_guard lock(m_lock);
  m_meters.erase(std::remove(m_meters.begin(), m_meters.end(), meter), m_meters.end());
  // The display list holds the same unowned pointers, so a meter that is being destroyed must
  // leave both lists.
  m_display.erase(std::remove(m_display.begin(), m_display.end(), meter), m_display.end());
}

size_t CPerformanceDialog::GetMeterCount() {
  std::lock_guard lock(m_lock);
  return m_meters.size();
}

bool CPerformanceDialog::IsGroupAllowed(const std::string& group) const {
  const auto found = m_groups.find(group);
  // A group missing from the map counts as allowed, so meters whose group first appears after Open
  // are still listed.
  return found == m_groups.end() || found->second != 0;
}

void CPerformanceDialog::ToggleVisible() {
  // Open leaves the new window hidden, so the first toggle creates it and then shows it. The
  // second handle check catches a failed Open.
  if (!GetSafeHwnd()) Open();
  if (!GetSafeHwnd()) return;
  if (IsWindowVisible())
    ShowWindow(SW_HIDE);
  else
    ShowWindow(SW_SHOWNOACTIVATE);
}

BOOL CPerformanceDialog::Open() {
  CRVIniFile settings;
  const bool haveSettings = ProgramSettings(settings);
  if (haveSettings) m_flags = static_cast<int>(settings.GetUInt(kPerformanceSection, "Flags", static_cast<UINT>(m_flags)));
  // Stored flags may hold both sort bits; sorting by thread then wins, so 0xC becomes 0x8.
  if (m_flags & kSortByThread) m_flags &= ~kSortByGroup;
  // Made hidden: ToggleVisible decides when it shows.
  std::vector<BYTE> bytes;
  if (const auto* item = lumira::user::ResourceTable::Instance().Find(lumira::user::ResourceTable::Kind::Dialog,
                                                                       kTemplateId)) {
    if (auto d = lumira::user::DialogDescription::Parse(item->data.data(), item->data.size())) {
      d->style &= ~WS_VISIBLE;
      bytes = d->Build();
    }
  }
  // The buffer stays empty when the dialog template is missing or cannot be parsed, and Open then
  // fails before any timer or meter is started.
  if (bytes.empty() || !CreateIndirect(bytes.data(), nullptr)) return FALSE;
  m_cpu.Start();
  SetTimer(kTimerId, static_cast<UINT>(m_refreshPeriod), nullptr);
  // Set before the window is moved: the WM_SIZE that a move causes ends in UpdateView, which
  // returns early without this flag. It does not tell whether the window is visible.
  m_shown = true;
  RECT placement{0, 0, 0, 0};
  // A stored rectangle counts only if it has a positive width. Otherwise the window keeps its
  // corner and becomes 600 by 600.
  if (haveSettings && settings.GetRect(kPerformanceSection, "DlgPos", placement) && placement.right > placement.left) {
    MoveWindow(&placement);
  } else {
    RECT r{0, 0, 0, 0};
    GetWindowRect(&r);
    MoveWindow(r.left, r.top, m_width, m_width);
  }
  {
    std::lock_guard lock(m_lock);
    for (CAsynchPerformanceMeter* meter : m_meters) {
      const std::string& group = meter->GetGroup();
      // Known groups are skipped, so choices made during this run survive closing and reopening
      // the window.
      if (m_groups.count(group)) continue;
      const std::string key = group + kAllowedSuffix;
      // A missing key reads as 1, which matches SaveMenuChoices: it stores only the groups that
      // are switched off.
      m_groups[group] = haveSettings ? static_cast<int>(settings.GetUInt(kPerformanceSection, key.c_str(), 1)) : 1;
    }
  }
  Refresh();
  return TRUE;
}

void CPerformanceDialog::Refresh() {
  {
    std::lock_guard lock(m_lock);
    m_display = m_meters;
  }
  // Meters of one group must end up side by side, because a heading is written wherever two
  // neighbours differ. The comparison ignores case, as SameGroup does; equal groups are ordered by
  // name.
  if (m_flags & kSortByGroup) {
    std::stable_sort(m_display.begin(), m_display.end(), [](auto* a, auto* b) {
      const int byGroup = _stricmp(a->GetGroup().c_str(), b->GetGroup().c_str());
      return byGroup != 0 ? byGroup < 0 : LessByName(a, b);
    });
  } else if (m_flags & kSortByThread) {
    std::stable_sort(m_display.begin(), m_display.end(), [](auto* a, auto* b) {
      return a->GetThreadId() != b->GetThreadId() ? a->GetThreadId() < b->GetThreadId() : LessByName(a, b);
    });
  } else {
    std::stable_sort(m_display.begin(), m_display.end(), LessByName);
  }
  m_display.erase(std::remove_if(m_display.begin(), m_display.end(),
                                 [&](CAsynchPerformanceMeter* meter) {
                                   // With this flag only groups whose name contains "UserMode"
                                   // stay, and the per-group choices are not consulted.
                                   if (m_flags & kMainMetersOnly)
                                     return meter->GetGroup().find(kUserModeGroup) == std::string::npos;
                                   return !IsGroupAllowed(meter->GetGroup());
                                 }),
                  m_display.end());
  m_displayRows = static_cast<int>(m_display.size());
  // Each group heading takes a line of its own: five meters in two groups make seven lines.
  if (m_flags & kSortByGroup)
    for (size_t i = 0; i < m_display.size(); ++i)
      if (i == 0 || !SameGroup(m_display[i - 1], m_display[i])) ++m_displayRows;
  UpdateScrollBar();
}

void CPerformanceDialog::UpdateScrollBar() {
  if (!GetSafeHwnd()) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  const int perPage = (client.bottom - client.top) / m_rowHeight;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (m_displayRows <= perPage) {
    // When everything fits, the position goes back to 0, so UpdateView starts at the first line
    // again.
    info.nPos = 0;
    ::SetScrollInfo(GetSafeHwnd(), SB_VERT, &info, TRUE);
    ::ShowScrollBar(GetSafeHwnd(), SB_VERT, FALSE);
    return;
  }
  ::ShowScrollBar(GetSafeHwnd(), SB_VERT, TRUE);
  info.nMin = 0;
  info.nMax = m_displayRows;
  info.nPage = static_cast<UINT>(perPage);
  // Keeps the position inside a list that has become shorter: with 20 lines and 11 per page it is
  // at most 9.
  info.nPos = std::min(::GetScrollPos(GetSafeHwnd(), SB_VERT), m_displayRows - perPage);
  ::SetScrollInfo(GetSafeHwnd(), SB_VERT, &info, TRUE);
}

void CPerformanceDialog::UpdateView() {
  if (!m_shown || !GetSafeHwnd()) return;
  const int first = ::GetScrollPos(GetSafeHwnd(), SB_VERT);
  size_t next = 0;
  int index = 0;
  auto write = [&](const std::string& text, bool enabled) {
    if (index++ < first) return;
    if (next >= m_rows.size()) return;
    ::SetWindowText(m_rows[next], text.c_str());
    ::EnableWindow(m_rows[next], enabled);
    ++next;
  };
  for (size_t i = 0; i < m_display.size() && next < m_rows.size(); ++i) {
    CAsynchPerformanceMeter* meter = m_display[i];
    // A heading is due at the first entry and wherever the group, or below the thread, differs
    // from the entry before.
    if ((m_flags & kSortByGroup) && (i == 0 || !SameGroup(m_display[i - 1], meter))) {
      write(printf_format::Format(" ----------------- %s  ----------------- ", meter->GetGroup().c_str()), true);
    } else if ((m_flags & kSortByThread) && (i == 0 || m_display[i - 1]->GetThreadId() != meter->GetThreadId())) {
      write(meter->GetThreadId() ? printf_format::Format(" -------- Thread %8.8x ----------", meter->GetThreadId())
                                 : std::string(" -------- Thread multiple ----------"),
            true);
    }
    // The heading may have taken the last row.
    if (next >= m_rows.size()) break;
    // A meter scrolled out above is not asked for its text, so its used flag stays set until it is
    // shown.
    if (index++ < first) continue;
    ShowMeter(meter, m_rows[next++]);
  }
  // Clears the rows below the last entry, which may still hold text from a longer list.
  for (; next < m_rows.size(); ++next) ::SetWindowText(m_rows[next], "");
}

void CPerformanceDialog::ShowMeter(CAsynchPerformanceMeter* meter, HWND row) {
  if (!meter || !row) return;
  ::EnableWindow(row, meter->IsUsed());
  std::string text;
  // This clears the used flag, so the row's state had to be set first. A meter that has not run
  // since its last report appears disabled.
  meter->GetText(text);
  ::SetWindowText(row, text.c_str());
}

// The value -1 stands for a CPU meter that is not running; Open starts it.
double CPerformanceDialog::CpuUsage() { return m_cpu.IsStarted() ? m_cpu.GetUsage() : -1.0; }

void CPerformanceDialog::OnTick() {
  UpdateView();
  SetWindowText(printf_format::Format("Performance: CPU Usage %3.1f%%", CpuUsage()).c_str());
}

void CPerformanceDialog::AddRows(int clientHeight) {
  // Adds rows while one more ends above the bottom edge: a height of 200 gives 11 rows of 18, and
  // a height of 198 gives 10. Rows are not removed when the window shrinks.
  while ((static_cast<int>(m_rows.size()) + 1) * m_rowHeight < clientHeight) {
    const int n = static_cast<int>(m_rows.size());
    HWND row = ::CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 5, n * m_rowHeight, m_width,
                                m_rowHeight, GetSafeHwnd(), nullptr, nullptr, nullptr);
    // Without this exit a failed creation would repeat for ever, since the row count would not
    // grow.
    if (!row) break;
    ::SendMessage(row, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    m_rows.push_back(row);
  }
}

void CPerformanceDialog::OnSized(int height) {
  // The order matters: the rows must exist and the scroll position must be corrected before
  // UpdateView uses both.
  AddRows(height);
  UpdateScrollBar();
  UpdateView();
}

void CPerformanceDialog::OnCommandId(UINT id) {
  switch (id) {
    case kCmdSortByGroup:
      // The two sort orders exclude each other, so setting one bit clears the other.
      m_flags = (m_flags | kSortByGroup) & ~kSortByThread;
      Refresh();
      return;
    case kCmdSortByThread:
      m_flags = (m_flags | kSortByThread) & ~kSortByGroup;
      Refresh();
      return;
    case kCmdUnsorted:
      m_flags &= ~(kSortByGroup | kSortByThread);
      Refresh();
      return;
    case kCmdActiveOnly:
      m_flags ^= kActiveOnly;
      return;
    case kCmdMainMetersOnly:
      m_flags ^= kMainMetersOnly;
      return;
    case kCmdThreadTiming:
      m_flags ^= kThreadTiming;
      return;
    case kCmdAllowAll:
    case kCmdAllowNone:
      for (auto& [group, allowed] : m_groups) allowed = id == kCmdAllowAll ? 1 : 0;
      Refresh();
      return;
    default:
      break;
  }
  // A group's command is 13000 plus its position in the sorted map, the same numbering that
  // OnContextMenu gives out. Thus 13002 flips the third group. The range has room for 200 groups
  // before the two commands for all groups begin.
  if (id >= kCmdFirstGroup && id < kCmdAllowAll) {
    size_t position = id - kCmdFirstGroup;
    if (position >= m_groups.size()) return;
    auto it = m_groups.begin();
    std::advance(it, position);
    it->second = it->second ? 0 : 1;
    Refresh();
  }
}

void CPerformanceDialog::OnContextMenu(int x, int y) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const bool byGroup = m_flags & kSortByGroup, byThread = m_flags & kSortByThread;
  auto check = [](bool on) { return MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED); };
  menu.AppendMenu(check(byThread), kCmdSortByThread, "Sort by ThreadID");
  menu.AppendMenu(check(byGroup), kCmdSortByGroup, "Sort by Group Name");
  menu.AppendMenu(check(!byGroup && !byThread), kCmdUnsorted, "unsorted");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(check(m_flags & kActiveOnly), kCmdActiveOnly, "Active only");
  menu.AppendMenu(check(m_flags & kMainMetersOnly), kCmdMainMetersOnly, "&Main Meters only");
  menu.AppendMenu(check(m_flags & kThreadTiming), kCmdThreadTiming, "Thread timing (Win2K only)");
  menu.AppendMenu(MF_SEPARATOR);
  CMenu groups;
  groups.CreatePopupMenu();
  UINT position = 0;
  for (const auto& [group, allowed] : m_groups)
    groups.AppendMenu(check(allowed != 0), kCmdFirstGroup + position++, group.c_str());
  groups.AppendMenu(MF_SEPARATOR);
  groups.AppendMenu(MF_STRING, kCmdAllowAll, "Alle Selektieren");
  groups.AppendMenu(MF_STRING, kCmdAllowNone, "Keine Selektieren");
  // Detach hands the submenu over to the popup, which destroys it together with itself; the local
  // object must no longer own it.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(groups.Detach()), "Groups");
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, so the
  // command is carried out by hand below. Zero means that nothing was chosen.
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, GetSafeHwnd(), nullptr));
  if (chosen) OnCommandId(chosen);
  SaveMenuChoices();
}

void CPerformanceDialog::SaveMenuChoices() {
  CRVIniFile settings;
  if (!ProgramSettings(settings)) return;
  // Clearing the section first removes the entries of groups that have been allowed again, since
  // only switched-off groups are written below.
  settings.WriteString(kPerformanceSection, nullptr, nullptr);
  settings.WriteUInt(kPerformanceSection, "Flags", static_cast<UINT>(m_flags));
  for (const auto& [group, allowed] : m_groups)
    if (!allowed) settings.WriteUInt(kPerformanceSection, (group + kAllowedSuffix).c_str(), 0);
  settings.Flush();
}

// Runs from WM_DESTROY, while the window still has its rectangle and its child windows. Emptying
// the row list lets a later Open build new rows for the new window.
void CPerformanceDialog::OnDestroyed() {
  CRVIniFile settings;
  if (ProgramSettings(settings)) {
    settings.WriteUInt(kPerformanceSection, "Flags", static_cast<UINT>(m_flags));
    RECT r{0, 0, 0, 0};
    GetWindowRect(&r);
    settings.WriteRect(kPerformanceSection, "DlgPos", r);
    settings.Flush();
  }
  for (HWND row : m_rows) ::DestroyWindow(row);
  m_rows.clear();
  m_shown = false;
}

LRESULT CPerformanceDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimerId) {
        OnTick();
        return 0;
      }
      break;
    case WM_SIZE: {
      // The base class handles the new size first; the low and high words of lParam are the client
      // width and height, and only the height matters for the rows.
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnSized(HIWORD(lParam));
      return result;
    }
    case WM_SIZING: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      // Pins the right edge to the left one plus 600, so that dragging changes only the height.
      r->right = r->left + m_width;
      return TRUE;
    }
    case WM_VSCROLL:
      if (LOWORD(wParam) != SB_ENDSCROLL) ::SetScrollPos(GetSafeHwnd(), SB_VERT, HIWORD(wParam), TRUE);
      UpdateView();
      return 0;
    case WM_CONTEXTMENU:
      // The words are read as signed, because screen positions on a monitor left of or above the
      // primary one are negative.
      OnContextMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_COMMAND:
      // A zero high word marks a menu command or a button click. OK and Cancel are left to the
      // dialog class.
      if (HIWORD(wParam) == 0 && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) {
        OnCommandId(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_DESTROY:
      OnDestroyed();
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CPerformanceDialog::Dump(const char* fileName) {
  std::string path = fileName ? fileName : "";
  if (path.empty()) {
    CConfigurationManager* manager = GetConfigurationManager();
    if (!manager) return;
    std::string folder = manager->GetCommonFolder().GetFullPathString().GetString();
    // Adds the backslash only where the folder lacks one, so that the file name can follow
    // directly.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    SYSTEMTIME now{};
    GetLocalTime(&now);
    path = folder + printf_format::Format("Profil_%04d_%02d_%02d.log", now.wYear, now.wMonth, now.wDay);
  }
  // Creates the file or opens the existing one for appending, so several dumps of one day follow
  // each other in the same default file.
  HANDLE file = CreateFile(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  AppendText(file, "Dumping current state of PerformanceCounter to File \t\t" +
                       printf_format::Format("%02d.%02d.%04d %02d:%02d:%02d\n", now.wDay, now.wMonth, now.wYear,
                                             now.wHour, now.wMinute, now.wSecond));
  // Builds the display list anew, so the dump follows the current sorting and filter even when the
  // window was never opened.
  Refresh();
  // The reports themselves, one line each, so that the dump tells where
  // the time went.
  for (CAsynchPerformanceMeter* meter : m_display) {
    std::string text;
    // This also clears the used flags: in an open window, meters that do not run again before the
    // next tick appear disabled.
    meter->GetText(text);
    AppendText(file, text + "\n");
  }
  AppendText(file, printf_format::Format("Performance: CPU Usage %3.1lf%%", CpuUsage()) + " \t\t Dump finished\n\n\n");
  CloseHandle(file);
}
