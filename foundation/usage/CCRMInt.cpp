#include "foundation/usage/CCRMInt.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFileLock.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Profile.h"

namespace {

// The live counters. The pointer is made by the first counter and dropped
// with the last; a static mutex (constant-initialised) guards both.
std::mutex g_listLock;
std::vector<CCRMInt*>* g_counters = nullptr;

// One flush at a time in this process: read, add and write are one step.
std::mutex g_flushLock;

std::atomic<bool> g_enabled{true};

// The crm.ini path, kept for the rest of the run. Counters declared as
// statics flush from their destructors, after other statics may be gone, so
// the path is a plain pointer that static destruction never touches.
std::mutex g_pathLock;
const CString* g_path = nullptr;

// Leading blanks and one sign, then decimal digits up to the first other
// character; 32-bit wrap as the stored number is unsigned.
LONG ParseStored(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + (*text++ - '0');
    if (value > UINT_MAX) value = UINT_MAX;
  }
  return static_cast<LONG>(static_cast<UINT>(negative ? -value : value));
}

constexpr const char* kCategories[] = {
    "AUDIOFX",  "AUDIO_RECORDING", "BACKUP",   "CLEAN_UP",       "DATABASE",      "DJ",
    "EXPORT",   "MIRVO",           "GUI",      "HELP",           "HELP_WIZARD",   "IMPORT",
    "IMPORT_DEVICES", "MISC",      "MODULES",  "MULTIUSER",      "RVC3",          "NETWORK",
    "NEWS",     "ONLINE",          "PHOTOFX",  "PLAYED_TYPES",   "PLAYLIST",      "PODCAST",
    "PRINT",    "SEARCH",          "SESSIONS2", "SONOS",         "SYSTEM2",       "TITLE_INFORMATION",
    "WEBRADIO",
};

}  // namespace

CCRMInt::CCRMInt(UINT category, LPCSTR name, BYTE accumulate)
    : m_accumulate(accumulate), m_name(name ? name : ""), m_category(category) {
  // A counter that is a static flushes from its destructor at exit, through
  // the path conversion's own statics.
  platform::KeepPathConversionForExit();
  std::lock_guard guard(g_listLock);
  if (!g_counters) g_counters = new std::vector<CCRMInt*>();
  g_counters->push_back(this);
}

CCRMInt::~CCRMInt() {
  Flush();
  std::lock_guard guard(g_listLock);
  if (!g_counters) return;
  const auto it = std::find(g_counters->begin(), g_counters->end(), this);
  if (it != g_counters->end()) g_counters->erase(it);
  if (g_counters->empty()) {
    delete g_counters;
    g_counters = nullptr;
  }
}

CCRMInt& CCRMInt::operator++() {
  m_count.fetch_add(1, std::memory_order_relaxed);
  return *this;
}

CCRMInt& CCRMInt::operator+=(UINT n) {
  m_count.fetch_add(n, std::memory_order_relaxed);
  return *this;
}

void CCRMInt::Flush() {
  if (!g_enabled.load()) return;
  // Taken out in one step, so that events counted while the file is written
  // stay for the next flush instead of being written twice or cleared.
  const UINT count = m_count.exchange(0);
  if (count == 0) return;
  LPCSTR section = GetCRMCategoryName(m_category);
  const CString file = GetCRMCounterFilePath();
  std::lock_guard guard(g_flushLock);
  // Other running programs of the user add to the same file: read, add and
  // write are one step for all of them.
  const CRVIniFileLock fileLock(file.str());
  bool written = false;
  if (fileLock.IsHeld()) {
    LONG stored = 0;
    if (m_accumulate == 1) {
      char buffer[260] = {};
      GetPrivateProfileString(section, m_name, "0", buffer, sizeof buffer, file);
      stored = ParseStored(buffer);
    }
    CString value;
    value.Format("%u", static_cast<UINT>(stored) + count);
    written = WritePrivateProfileString(section, m_name, value, file) != FALSE;
  }
  if (!written) m_count.fetch_add(count);
}

void FlushAllCRMCounters() {
  std::lock_guard guard(g_listLock);
  if (!g_counters) return;
  for (CCRMInt* counter : *g_counters) counter->Flush();
}

void ClearAllCRMCounters() {
  std::lock_guard guard(g_listLock);
  if (!g_counters) return;
  for (CCRMInt* counter : *g_counters) counter->Clear();
}

void SetCRMStatisticsEnabled(bool enabled) { g_enabled = enabled; }

bool IsCRMStatisticsEnabled() { return g_enabled.load(); }

LPCSTR GetCRMCategoryName(UINT category) {
  return category >= 1 && category <= 31 ? kCategories[category - 1] : "UNDEFINED";
}

CString GetCRMCounterFilePath() {
  std::lock_guard guard(g_pathLock);
  if (!g_path) {
    RvOSAL::RvPath file;
    GetConfigurationManager()->GetCommonFilePath(file, "crm.ini", CConfigurationManager::kItemFileOrEmpty);
    g_path = new CString(file.GetFullPathString());
  }
  return *g_path;
}

int GetCRMCounterCount() {
  std::lock_guard guard(g_listLock);
  return g_counters ? static_cast<int>(g_counters->size()) : 0;
}
