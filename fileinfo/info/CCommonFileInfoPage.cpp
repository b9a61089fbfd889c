/*
 * Fills the size, time and type texts for one file or a selection, then puts them into the
 * dialog's controls. ReadFacts opens a file and fetches its times and size. One file shows them
 * directly, while a selection adds up the sizes and folds the times into a lowest and a highest
 * value, using Ticks to compare and FromTicks to turn the ends back for formatting.
 */
#include "fileinfo/info/CCommonFileInfoPage.h"

#include <algorithm>
#include <clocale>
#include <cstdint>

#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/paths/FileSizeText.h"
#include "files/paths/FileTimeText.h"
#include "foundation/ini/CSetLocaleGuard.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

uint64_t Ticks(const FILETIME& time) { return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

// Undoes Ticks: the count 0x100000002 gives a low word of 2 and a high word of 1.
FILETIME FromTicks(uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

struct Facts {
  FILETIME times[3]{};  // created, last accessed, modified
  int64_t size = 0;
};

// The result tells only whether the times were read. The size is fetched separately and stays 0 if
// that call fails; the handle is closed either way.
bool ReadFacts(const char* path, DWORD share, Facts& facts) {
  HANDLE file = CreateFile(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  const bool read = GetFileTime(file, &facts.times[0], &facts.times[1], &facts.times[2]) != 0;
  if (GetFileSizeEx(file, &size)) facts.size = size.QuadPart;
  CloseHandle(file);
  return read;
}

}  // namespace

void CCommonFileInfoPage::LoadFromFile(const CFileInfo* record, const CFileInfoArray* selection) {
  CSetLocaleGuard time(LC_TIME, "");
  m_created.Empty();
  m_modified.Empty();
  m_accessed.Empty();
  m_mediaType.Empty();
  int64_t total = 0;
  if (!selection && record) {
    Facts facts;
    if (ReadFacts(record->GetPath(), FILE_SHARE_READ | FILE_SHARE_WRITE, facts)) {
      FormatLocalFileTime(facts.times[0], m_created);
      // An access time of zero leaves its text empty instead of being formatted as a date.
      if (Ticks(facts.times[1]) != 0) FormatLocalFileTime(facts.times[1], m_accessed);
      FormatLocalFileTime(facts.times[2], m_modified);
    }
    total = facts.size;
  } else if (selection) {
    uint64_t lowest[3] = {UINT64_MAX, UINT64_MAX, UINT64_MAX}, highest[3] = {0, 0, 0};
    bool any = false;
    for (int i = 0; i < selection->GetCount(); ++i) {
      const CFileInfo* entry = selection->GetAt(i);
      Facts facts;
      // An entry that is null or cannot be read adds neither to the total nor to the ranges.
      if (!entry || !ReadFacts(entry->GetPath(), FILE_SHARE_READ, facts)) continue;
      any = true;
      for (int t = 0; t < 3; ++t) {
        lowest[t] = std::min(lowest[t], Ticks(facts.times[t]));
        highest[t] = std::max(highest[t], Ticks(facts.times[t]));
      }
      total += facts.size;
    }
    // With no file opened there is no range to show.
    if (any) {
      CString* texts[3] = {&m_created, &m_accessed, &m_modified};
      for (int t = 0; t < 3; ++t) {
        FormatLocalFileTime(FromTicks(lowest[t]), *texts[t], t == 1 ? "%x" : nullptr);
        // FILETIME ticks are 100 ns; whole seconds apart count.
        if ((highest[t] - lowest[t]) / 10000000 > 1) {
          CString last;
          FormatLocalFileTime(FromTicks(highest[t]), last);
          *texts[t] += " - \n" + last;
        }
      }
    }
    if (record && record->GetMediaClass() == 0) m_mediaType = ProgramText(62420, "Various file types");
  }
  FormatFileSizeInUnits(total, m_size, true);
  // Without a window the texts are still kept in the members.
  if (!m_window || !m_window->m_hWnd) return;
  m_window->SetDlgItemText(kSize, m_size);
  m_window->SetDlgItemText(kCreated, m_created);
  m_window->SetDlgItemText(kModified, m_modified);
  m_window->SetDlgItemText(kAccessed, m_accessed);
  m_window->SetDlgItemText(kMediaType, m_mediaType);
}
