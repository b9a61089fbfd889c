#pragma once
// One action list per picture file, keyed by its path compared without
// case. At most kMaxLists lists are kept: the least recently used one goes
// when another is made.

#include <cstdint>
#include <map>
#include <string>

#include "app/sync/CListLock.h"
#include "engine/undo/CRvActionManager.h"

class IRvDocument;

class CRvFileActionManager {
 public:
  static constexpr size_t kMaxLists = 500;
  static constexpr DWORD kLockTimeout = 1000;

  CRvFileActionManager() = default;
  virtual ~CRvFileActionManager();
  CRvFileActionManager(const CRvFileActionManager&) = delete;
  CRvFileActionManager& operator=(const CRvFileActionManager&) = delete;

  // The document's list, made when missing, with a reference for the
  // caller; null when the map stayed locked.
  CRvActionManager* GetActionManager(const IRvDocument* document);
  void ClearAll();

 protected:
  struct KeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  struct Entry {
    CRvActionManager* list = nullptr;
    uint64_t lastUse = 0;
  };
  using Map = std::map<std::string, Entry, KeyLess>;

  virtual CRvActionManager* CreateActionManager(const IRvDocument* document);
  static void ReleaseActionManager(CRvActionManager* list) {
    if (list) list->Release();
  }
  void DropLeastRecentlyUsed();

  Map m_lists;
  uint64_t m_clock = 0;
  CListLock m_lock;
};
