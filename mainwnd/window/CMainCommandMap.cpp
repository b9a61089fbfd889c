#include "mainwnd/window/CMainCommandMap.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/kernel/Errors.h"

namespace {

// Menu items that the menu builders normally remove; when one is pressed
// anyway, nothing happens.
constexpr UINT kInertIds[] = {2703,  2704,  2705,  2706,  2713,  2725,  2797,  32602, 32667, 32684, 32721,
                              32722, 32723, 32802, 32859, 32876, 32879, 32910, 34092, 34094, 34112, 34220,
                              34221, 34236, 34237, 35003, 35042, 35043, 35153, 35169, 35189, 57601, 62362};

}  // namespace

CMainCommandMap::CMainCommandMap() = default;

bool CMainCommandMap::IsInert(UINT id) {
  // 0 is no command: what a menu closed without a choice answers.
  return id == 0 || std::find(std::begin(kInertIds), std::end(kInertIds), id) != std::end(kInertIds);
}

void CMainCommandMap::AddRange(UINT first, UINT last, Handler handler) {
  m_entries.push_back(Entry{first, last, std::move(handler)});
}

void CMainCommandMap::AddInFront(UINT id, Handler handler) {
  m_entries.insert(m_entries.begin(), Entry{id, id, std::move(handler)});
}

bool CMainCommandMap::Handles(UINT id) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [id](const Entry& entry) { return id >= entry.first && id <= entry.last && entry.handler; });
}

CMainCommandMap::Result CMainCommandMap::Dispatch(UINT id) {
  for (const Entry& entry : m_entries) {
    if (id < entry.first || id > entry.last || !entry.handler) continue;
    // A command its state holds back does nothing, however it is sent: a
    // key or the help wizard reaches it as well as its greyed menu item.
    if (const auto found = m_enables.find(id); found != m_enables.end() && found->second && !found->second())
      return Result::kHandled;
    entry.handler(id);
    return Result::kHandled;
  }
  if (IsInert(id)) return Result::kInert;
  if (m_logged.insert(id).second) {
    m_notBuilt.push_back(id);
    char line[96];
    std::snprintf(line, sizeof line, "main window: command %u is not built\n", id);
    OutputDebugString(line);
  }
  return Result::kNotBuilt;
}

bool CMainCommandMap::IsChecked(UINT id) const {
  const auto found = m_checks.find(id);
  return found != m_checks.end() && found->second && found->second();
}

bool CMainCommandMap::IsEnabled(UINT id) const {
  if (!Handles(id)) return false;
  const auto found = m_enables.find(id);
  return found == m_enables.end() || !found->second || found->second();
}
