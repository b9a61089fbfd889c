#pragma once
// The main window's command table: which command ids it handles and how.
// A command id of the table is consumed by the main window: a built handler
// runs it, an inert entry does nothing, and an id whose handler belongs to a
// part of the program that is not there yet is logged once and dropped.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CMainCommandMap {
 public:
  using Handler = std::function<void(UINT id)>;
  enum class Result { kHandled, kInert, kNotBuilt };

  CMainCommandMap();

  // The first entry that covers an id wins, as in the class library's maps.
  void Add(UINT id, Handler handler) { AddRange(id, id, std::move(handler)); }
  void AddRange(UINT first, UINT last, Handler handler);
  // An entry before every other: the photo-manager window's own entries
  // win over the main window's.
  void AddInFront(UINT id, Handler handler);

  Result Dispatch(UINT id);
  // Whether a built handler takes the id (menus grey the others).
  bool Handles(UINT id) const;
  // A command that is an option: menus show its item checked while
  // `checked` says so.
  void SetCheck(UINT id, std::function<bool()> checked) { m_checks[id] = std::move(checked); }
  bool IsChecked(UINT id) const;
  // A built command that cannot act in every state: menus grey its item
  // while `enabled` says no, and Dispatch then runs nothing.
  void SetEnabled(UINT id, std::function<bool()> enabled) { m_enables[id] = std::move(enabled); }
  // Built, and not held back by its state.
  bool IsEnabled(UINT id) const;
  // The ids reported as not built so far, in order.
  const std::vector<UINT>& GetNotBuiltLog() const { return m_notBuilt; }
  static bool IsInert(UINT id);

 private:
  struct Entry {
    UINT first;
    UINT last;
    Handler handler;
  };
  std::vector<Entry> m_entries;
  std::set<UINT> m_logged;
  std::map<UINT, std::function<bool()>> m_checks;
  std::map<UINT, std::function<bool()>> m_enables;
  std::vector<UINT> m_notBuilt;
};
