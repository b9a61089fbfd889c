#pragma once
// The answers the user told a question to remember ("do not show this
// again"), by message id, kept in the user settings (section
// "IDsForNotToShowAgain", keys "Set1", "Set2", ... each with up to 20
// "id,answer" pairs). One process-wide instance exists while the
// application object lives. Workers look answers up too, so every use is
// locked. Cancel and Retry are never kept: a remembered Cancel would
// silently abort, a remembered Retry would loop.

#include <map>
#include <mutex>

#include "platform/base/WinTypes.h"

class CNotToShowAgainStore {
 public:
  static constexpr const char* kSection = "IDsForNotToShowAgain";
  static constexpr int kPairsPerKey = 20;

  CNotToShowAgainStore() = default;
  ~CNotToShowAgainStore();
  CNotToShowAgainStore(const CNotToShowAgainStore&) = delete;
  CNotToShowAgainStore& operator=(const CNotToShowAgainStore&) = delete;

  // 0 and the answer when one is remembered, 1 when not. A stored Cancel
  // or Retry (from an older run) is erased when met and counts as none.
  int Lookup(UINT id, UINT& answer);
  // An answer already remembered for the id stays; Cancel and Retry are
  // not remembered.
  void Remember(UINT id, UINT answer);
  void Erase(UINT id);
  void Load();
  // Writes the answers and forgets them, so that the next use reads the
  // settings again.
  void Save();
  void ClearAll();

 private:
  void LoadLocked();
  void SaveLocked();

  std::mutex m_mutex;
  std::map<UINT, UINT> m_answers;
  bool m_loaded = false;
  // An answer was erased since the last save.
  bool m_erased = false;
};

void CreateNotToShowAgainStore();
void DestroyNotToShowAgainStore();
// Null while no store exists.
CNotToShowAgainStore* GetNotToShowAgainStore();
void SaveNotToShowAgainAnswers();
void ResetNotToShowAgainAnswers();
