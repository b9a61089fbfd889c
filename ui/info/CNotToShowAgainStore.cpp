/*
 * Holds remembered answers in a map guarded by a mutex and mirrors them to numbered keys of the
 * user settings. Lookup, Remember and Erase load the settings on first use; saving writes the map
 * and empties it, so that the next use loads again. LoadLocked and SaveLocked take no lock
 * themselves, because the public methods already hold the mutex and it cannot be locked twice by
 * one thread. The free functions reach the one instance through an atomic pointer.
 */
#include "ui/info/CNotToShowAgainStore.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CString.h"
#include "platform/user/UserTypes.h"

namespace {

std::atomic<CNotToShowAgainStore*> g_notToShowAgainStoreStore{nullptr};

// An unsigned decimal number at `at`; false when none starts there.
bool ReadNumber(const char*& at, UINT& value) {
  // strtoul by itself would also accept leading blanks and a sign, so the first character must be
  // a digit.
  if (*at < '0' || *at > '9') return false;
  char* end = nullptr;
  const unsigned long number = std::strtoul(at, &end, 10);
  value = static_cast<UINT>(number);
  at = end;
  return true;
}

CString NotToShowAgainStoreKeyName(int index) {
  CString key;
  key.Format("Set%i", index);
  return key;
}

bool IsKept(UINT answer) { return answer != IDCANCEL && answer != IDRETRY; }

bool NotToShowAgainStoreOpenSettings(CRVIniFile& file) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(file);
  return file.IsOpen();
}

}  // namespace

CNotToShowAgainStore::~CNotToShowAgainStore() { SaveLocked(); }

int CNotToShowAgainStore::Lookup(UINT id, UINT& answer) {
  std::lock_guard lock(m_mutex);
  if (!m_loaded) LoadLocked();
  const auto found = m_answers.find(id);
  if (found == m_answers.end()) return 1;
  // Loading does not filter answers, so a Cancel or Retry from the settings is caught here.
  if (!IsKept(found->second)) {
    m_answers.erase(found);
    m_erased = true;
    return 1;
  }
  answer = found->second;
  return 0;
}

void CNotToShowAgainStore::Remember(UINT id, UINT answer) {
  if (!IsKept(answer)) return;
  std::lock_guard lock(m_mutex);
  if (!m_loaded) LoadLocked();
  // The stored answers are loaded by now, and emplace leaves an existing id alone, so a stored
  // answer wins over the new one.
  m_answers.emplace(id, answer);
}

void CNotToShowAgainStore::Erase(UINT id) {
  std::lock_guard lock(m_mutex);
  // Without the stored answers loaded first, the next save would write
  // only those remembered since and lose the rest.
  if (!m_loaded) LoadLocked();
  if (m_answers.erase(id)) m_erased = true;
}

void CNotToShowAgainStore::Load() {
  std::lock_guard lock(m_mutex);
  LoadLocked();
}

void CNotToShowAgainStore::LoadLocked() {
  CRVIniFile file;
  if (NotToShowAgainStoreOpenSettings(file)) {
    for (int index = 1;; ++index) {
      const CString value = file.GetString(kSection, NotToShowAgainStoreKeyName(index), "");
      if (value.IsEmpty()) break;
      const char* at = value.GetString();
      UINT id = 0, answer = 0;
      // "id,answer,id,answer...": an id without its answer is dropped.
      while (ReadNumber(at, id) && *at == ',') {
        ++at;
        if (!ReadNumber(at, answer)) break;
        // From "5,6,7" the pair 5,6 is kept; 7 is then read as an id, no comma follows and the
        // loop ends. For a repeated id the first answer stays.
        m_answers.emplace(id, answer);
        if (*at != ',') break;
        ++at;
      }
    }
  }
  // Set even when the settings could not be opened, so that lookups do not try again each time.
  m_loaded = true;
}

void CNotToShowAgainStore::Save() {
  std::lock_guard lock(m_mutex);
  SaveLocked();
}

void CNotToShowAgainStore::SaveLocked() {
  // Erasing the last answers must still reach the settings.
  if (m_answers.empty() && !m_erased) return;
  CRVIniFile file;
  if (NotToShowAgainStoreOpenSettings(file)) {
    int index = 0;
    std::string value;
    int pairs = 0;
    for (const auto& [id, answer] : m_answers) {
      // Two 32-bit numbers of up to 10 digits, two commas and the terminator need 23 characters.
      char pair[32];
      std::snprintf(pair, sizeof pair, pairs == 0 ? "%u,%u" : ",%u,%u", id, answer);
      value += pair;
      if (++pairs == kPairsPerKey) {
        file.WriteString(kSection, NotToShowAgainStoreKeyName(++index), value.c_str());
        value.clear();
        pairs = 0;
      }
    }
    // With 45 answers, Set1 and Set2 take 20 pairs each, Set3 takes the last 5 and Set4 is
    // emptied.
    if (pairs > 0) file.WriteString(kSection, NotToShowAgainStoreKeyName(++index), value.c_str());
    // Reading stops at the first empty key: a longer list of an earlier
    // save must not come back behind this one.
    file.WriteString(kSection, NotToShowAgainStoreKeyName(index + 1), "");
    file.Flush();
  }
  m_answers.clear();
  m_loaded = false;
  m_erased = false;
}

void CNotToShowAgainStore::ClearAll() {
  std::lock_guard lock(m_mutex);
  m_answers.clear();
  m_loaded = false;
  m_erased = false;
  CRVIniFile file;
  if (NotToShowAgainStoreOpenSettings(file)) {
    file.WriteString(kSection, nullptr, nullptr);
    file.Flush();
  }
}

void CreateNotToShowAgainStore() {
  if (!g_notToShowAgainStoreStore.load()) g_notToShowAgainStoreStore.store(new CNotToShowAgainStore);
}

// The pointer is null before the destructor saves the answers, so GetNotToShowAgainStore no longer
// hands out the store during that save.
void DestroyNotToShowAgainStore() { delete g_notToShowAgainStoreStore.exchange(nullptr); }

CNotToShowAgainStore* GetNotToShowAgainStore() { return g_notToShowAgainStoreStore.load(); }

void SaveNotToShowAgainAnswers() {
  if (CNotToShowAgainStore* store = g_notToShowAgainStoreStore.load()) store->Save();
}

void ResetNotToShowAgainAnswers() {
  if (CNotToShowAgainStore* store = g_notToShowAgainStoreStore.load()) store->ClearAll();
}
