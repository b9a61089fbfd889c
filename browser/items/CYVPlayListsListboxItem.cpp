/*
 * Adds an entry count to a file row and passes other columns on to the base class. DoAsyncWork
 * leaves the count in the row it runs on, and FinishAsyncWork copies it from that scratch row to
 * the shown one. One counting function serves all rows; a mutex covers it because item threads may
 * read it while SetEntryCounter replaces it.
 */
#include "browser/items/CYVPlayListsListboxItem.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "files/model/CFileInfo.h"
#include "platform/base/CRT.h"

namespace {

std::mutex g_counterLock;
CYVPlayListsListboxItem::EntryCounter g_counter;

// A dot in a folder name does no harm: "C:\a.b\list" yields ".b\list", which matches none of the
// three.
bool IsCountedList(const char* path) {
  const char* dot = path ? std::strrchr(path, '.') : nullptr;
  return dot && (_stricmp(dot, ".plr") == 0 || _stricmp(dot, ".alb") == 0 || _stricmp(dot, ".plv") == 0);
}

}  // namespace

void CYVPlayListsListboxItem::SetEntryCounter(EntryCounter counter) {
  std::lock_guard hold(g_counterLock);
  g_counter = std::move(counter);
}

CYVPlayListsListboxItem::CYVPlayListsListboxItem(CFileInfo* record) : CYVFileItem(record) {}

bool CYVPlayListsListboxItem::GetColumnText(int kind, char* buffer, int length) {
  if (kind != kCountColumn) return CYVFileItem::GetColumnText(kind, buffer, length);
  if (!buffer || length <= 0) return false;
  if (m_entryCount < 0)
    buffer[0] = 0;
  else
    std::snprintf(buffer, static_cast<size_t>(length), "%i", m_entryCount);
  return true;
}

BOOL CYVPlayListsListboxItem::GetSortKey(int kind, char* buffer, int length) {
  if (kind != kCountColumn) return CYVFileItem::GetSortKey(kind, buffer, length);
  if (!buffer || length <= 0) return FALSE;
  buffer[0] = 0;
  if (m_entryCount < 0) return FALSE;
  // Zero padding makes text order equal number order: "000012" sorts before "000100", while a bare
  // "12" would sort after "100".
  std::snprintf(buffer, static_cast<size_t>(length), "%06i", m_entryCount);
  return TRUE;
}

void CYVPlayListsListboxItem::DoAsyncWork(DWORD flags, int size) {
  CYVFileItem::DoAsyncWork(flags, size);
  // The worker's row serves one file after another.
  m_entryCount = kUnknownCount;
  CFileInfo* record = Record();
  if (!record || !IsCountedList(record->GetPath())) return;
  EntryCounter counter;
  {
    std::lock_guard hold(g_counterLock);
    // Copied so that the lock is free before the slow file read starts; other item threads can
    // then count at the same time.
    counter = g_counter;
  }
  if (counter) m_entryCount = counter(*record);
}

DWORD CYVPlayListsListboxItem::FinishAsyncWork(DWORD flags, CYVTessoItem* scratch) {
  if (auto* worker = dynamic_cast<CYVPlayListsListboxItem*>(scratch)) m_entryCount = worker->m_entryCount;
  return CYVFileItem::FinishAsyncWork(flags, scratch);
}
