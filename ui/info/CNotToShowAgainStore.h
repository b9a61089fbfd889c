#pragma once
// The answers the user told a question to remember ("do not show this
// again"), by message id, kept in the user settings (section
// "IDsForNotToShowAgain", keys "Set1", "Set2", ... each with up to 20
// "id,answer" pairs). One process-wide instance exists while the
// application object lives.

#include <map>

#include "platform/base/WinTypes.h"

class CNotToShowAgainStore {
 public:
  static constexpr const char* kSection = "IDsForNotToShowAgain";
  static constexpr int kPairsPerKey = 20;

  CNotToShowAgainStore() = default;
  ~CNotToShowAgainStore();
  CNotToShowAgainStore(const CNotToShowAgainStore&) = delete;
  CNotToShowAgainStore& operator=(const CNotToShowAgainStore&) = delete;

  // 0 and the answer when one is remembered, 1 when not.
  int Lookup(UINT id, UINT& answer);
  // An answer already remembered for the id stays.
  void Remember(UINT id, UINT answer);
  void Erase(UINT id);
  void Load();
  // Writes the answers and forgets them, so that the next use reads the
  // settings again.
  void Save();
  void ClearAll();

 private:
  std::map<UINT, UINT> m_answers;
  bool m_loaded = false;
};

void CreateNotToShowAgainStore();
void DestroyNotToShowAgainStore();
// Null while no store exists.
CNotToShowAgainStore* GetNotToShowAgainStore();
void SaveNotToShowAgainAnswers();
void ResetNotToShowAgainAnswers();
