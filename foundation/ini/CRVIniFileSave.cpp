// Writing the settings file back: its lines in their order, replaced as a
// whole.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/ini/CRVIniFileLock.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/WinError.h"

std::string CRVIniFileReader::FormatFile() const {
  // Each line number holds at most one entry; a key whose section header is
  // not the last header written above it (a section continued further down
  // the file) gets its header repeated, so that it is read back into its
  // own section and not into the one whose header stands above it.
  struct Slot {
    const Section* section = nullptr;
    const Key* key = nullptr;
  };
  const int largest = LargestLine();
  std::vector<Slot> slots(static_cast<size_t>(std::max(largest, 0) + 1));
  for (const auto& s : m_sections) {
    if (s.name.empty()) continue;
    bool any = false;
    for (const auto& k : s.keys)
      if (!k.name.empty() && k.line >= 0) {
        slots[static_cast<size_t>(k.line)] = Slot{&s, &k};
        any = true;
      }
    if (any && s.line >= 0 && !slots[static_cast<size_t>(s.line)].section)
      slots[static_cast<size_t>(s.line)] = Slot{&s, nullptr};
  }
  std::string out;
  bool pendingBlank = false;
  bool wroteAny = false;
  const Section* open = nullptr;
  auto emit = [&](std::string_view a, std::string_view b, std::string_view c) {
    if (pendingBlank && wroteAny) out += "\r\n";
    pendingBlank = false;
    out += a;
    out += b;
    out += c;
    out += "\r\n";
    wroteAny = true;
  };
  for (const auto& slot : slots) {
    if (!slot.section) {
      pendingBlank = true;
      continue;
    }
    if (!slot.key || open != slot.section) {
      emit("[", slot.section->name, "]");
      open = slot.section;
    }
    if (slot.key) emit(slot.key->name, "=", slot.key->value);
  }
  return out;
}

bool CRVIniFileReader::Save(const SECURITY_ATTRIBUTES* attributes) {
  if (!m_loaded || !m_modified) return false;
  if (m_path.empty()) {
    m_modified = false;
    return true;
  }
  // Without the lock the save still runs (its temporary file is its own);
  // only the leftovers of killed saves wait for a later one.
  const CRVIniFileLock fileLock(m_path);
  return WriteOut(attributes, fileLock.IsHeld());
}

bool CRVIniFileReader::SaveHoldingFileLock(const SECURITY_ATTRIBUTES* attributes) {
  if (!m_loaded || !m_modified) return false;
  if (m_path.empty()) {
    m_modified = false;
    return true;
  }
  return WriteOut(attributes, true);
}

bool CRVIniFileReader::WriteOut(const SECURITY_ATTRIBUTES* attributes, bool removeLeftovers) {
  // The reason stays for the caller that tells the user (a full disk).
  if (const DWORD error = CRVIniFileIO::WriteFileAtomically(m_path.c_str(), FormatFile(), attributes)) {
    SetLastError(error);
    return false;
  }
  m_modified = false;
  if (removeLeftovers) CRVIniFileIO::RemoveLeftovers(m_path);
  return true;
}
