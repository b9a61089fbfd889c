/*
 * Keeps each encoder type's settings as a binary value in the program's settings file, in the
 * section chosen by the current context. LoadSettings copies a stored value into the caller's area
 * and SaveSettings writes a record back. Both go by two flags per context and type: one spares a
 * repeated read, the other must be set before a save is accepted. The ACM type differs, as only
 * its codec and format numbers are stored.
 */
#include "audio/encoders/CEncsSetProc.h"

#include <cstring>
#include <vector>

#include "audio/encoders/TEncoderSettings.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"

namespace {

constexpr const char* kSections[CEncsSetProc::kContexts] = {"RipEncoderSettings", "PortableEncoderSettings",
                                                            "RecordEncoderSettings", "BurnEncoderSettings"};

CRVIniFile& Settings(CRVIniFile& file) { return GetConfigurationManager()->GetProgramSettings(file); }

}  // namespace

CEncsSetProc& CEncsSetProc::Get() {
  static CEncsSetProc store;
  return store;
}

const char* CEncsSetProc::SectionOf(int context) {
  return context >= 0 && context < kContexts ? kSections[context] : nullptr;
}

void CEncsSetProc::Reset() { *this = CEncsSetProc(); }

void CEncsSetProc::MarkInUse(DWORD type) {
  if (ValidContext() && type < kTypes) m_inUse[m_context][type] = true;
}

// With the loaded flag already set this returns true and leaves `area` untouched, so the caller
// must still hold the settings from before.
bool CEncsSetProc::LoadSettings(DWORD type, BYTE* area) {
  if (!ValidContext() || type >= kTypes || !area) return false;
  if (m_loaded[m_context][type]) return true;
  DWORD storedSize = 0;
  CString key;
  if (!GetStoredSettingsKey(type, &storedSize, &key)) return false;
  const char* section = kSections[m_context];
  CRVIniFile file;
  CRVIniFile& settings = Settings(file);
  DWORD size = 0;
  const DWORD needed = type == kEncoderACM ? 8 : storedSize;
  // The first call passes no buffer and only asks for the size. A value shorter than needed is
  // refused before any byte reaches the area.
  bool read = settings.GetBinary(section, key, nullptr, &size, nullptr, 0) && size >= needed && size > 0;
  if (read) {
    std::vector<BYTE> value(needed);
    DWORD got = needed;
    read = settings.GetBinary(section, key, value.data(), &got, nullptr, 0) && got == needed;
    if (read && type == kEncoderACM) {
      m_acmCodec = GetAreaInt(value.data(), 0);
      m_acmFormat = GetAreaInt(value.data(), 4);
    } else if (read) {
      std::memcpy(area, value.data(), needed);
    }
  }
  // With m_reloadOnce set the type is not flagged as loaded, so the next call reads the file
  // again.
  m_loaded[m_context][type] = read && !m_reloadOnce;
  m_inUse[m_context][type] = true;
  m_reloadOnce = false;
  // The ACM record is always rebuilt from its defaults; only the codec
  // dialog's choice is kept.
  return type == kEncoderACM ? false : read;
}

bool CEncsSetProc::SaveSettings(const TEncoderSettings* record) {
  if (!ValidContext() || !record || record->type >= kTypes || !m_inUse[m_context][record->type]) return false;
  DWORD storedSize = 0;
  CString key;
  if (!GetStoredSettingsKey(record->type, &storedSize, &key)) return false;
  CRVIniFile file;
  bool written;
  if (record->type == kEncoderACM) {
    BYTE pair[8];
    SetAreaInt(pair, 0, m_acmCodec);
    SetAreaInt(pair, 4, m_acmFormat);
    written = Settings(file).WriteBinary(kSections[m_context], key, pair, sizeof pair);
  } else {
    written = Settings(file).WriteBinary(kSections[m_context], key, record->area, storedSize);
  }
  // The next LoadSettings must read the file again to pick up what was just written.
  if (written) m_loaded[m_context][record->type] = false;
  return written;
}

bool CEncsSetProc::ForgetSettings(DWORD type) {
  CString key;
  if (!ValidContext() || type >= kTypes || !GetStoredSettingsKey(type, nullptr, &key)) return false;
  CRVIniFile file;
  Settings(file).WriteString(kSections[m_context], key, nullptr);
  m_loaded[m_context][type] = false;
  m_inUse[m_context][type] = false;
  return true;
}
