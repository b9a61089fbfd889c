/*
 * Splits one burn list into index windows in a single pass over the file sizes, then checks and
 * names the parts. The constructor does the measuring and keeps the totals and the first oversized
 * file, and CheckBurnable only reads those results. A window holds no entries itself: it shifts an
 * index by its start and passes the call on to the shared list.
 */
#include "burn/split/CSplittedBurnList.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "burn/kinds/FileSize.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"

// With start 5 and count 3, index 2 reads list entry 7, while index 3 gives null instead of a
// neighbouring part's entry.
CFileInfo* CSplittedBurnSubList::GetFileInfo(int index) {
  return Inside(index) ? m_list->GetFileInfo(index + m_start) : nullptr;
}

void CSplittedBurnSubList::SetEntryText(const char* text, int index) {
  if (Inside(index)) m_list->SetEntryText(text, index + m_start);
}

const char* CSplittedBurnSubList::GetEntryText(int index) {
  return Inside(index) ? m_list->GetEntryText(index + m_start) : nullptr;
}

CSplittedBurnList::CSplittedBurnList(IBurnFilesIface* list, ULONGLONG discCapacity) : m_capacity(discCapacity) {
  if (!list) return;
  const ULONGLONG limit = discCapacity > kReserve ? discCapacity - kReserve : 0;
  const int count = list->GetCount();
  ULONGLONG current = 0;
  int partStart = 0;
  for (int i = 0; i < count; ++i) {
    CFileInfo* record = list->GetFileInfo(i);
    // Skipped entries add no bytes but stay inside the window around them, because parts are
    // ranges of list indexes.
    if (!record || (record->m_stateA & CFileInfo::A14_InContainer)) continue;
    const ULONGLONG size = BurnFileSize(record->GetPath());
    if (size > discCapacity && m_tooLargePath.IsEmpty()) {
      m_tooLargePath = record->GetPath();
      m_tooLargeSize = size;
    }
    // A capacity of 700000000 gives a limit of 680000000, so files of 400000000 and 300000000
    // bytes land in two parts. Without the test for held bytes, a first file above the limit would
    // leave an empty window before it.
    if (current > 0 && current + size > limit) {
      m_totalSize += current;
      m_parts.push_back(std::make_unique<CSplittedBurnSubList>(list, partStart, i - partStart));
      partStart = i;
      current = 0;
    }
    current += size;
    const UINT mediaClass = record->GetMediaClass();
    if (mediaClass == MediaClassAudio || mediaClass == MediaClassVideo) m_totalPlayLength += record->GetLengthMs();
  }
  // The last window is still open after the loop; a list without entries therefore yields one part
  // of count 0.
  m_parts.push_back(std::make_unique<CSplittedBurnSubList>(list, partStart, count - partStart));
  m_totalSize += current;
}

BOOL CSplittedBurnList::CheckBurnable(CString& message) const {
  char text[1400];
  if (!m_tooLargePath.IsEmpty()) {
    std::snprintf(text, sizeof text, "The file \"%s\" (%llu MB) is larger than one disc (%llu MB) and cannot be burned.",
                  m_tooLargePath.GetString(), static_cast<unsigned long long>(m_tooLargeSize / 1048576),
                  static_cast<unsigned long long>(m_capacity / 1048576));
    message = text;
    return FALSE;
  }
  if (GetCount() > kMaxParts) {
    std::snprintf(text, sizeof text,
                  "The files need %d discs; at most %d discs can be burned in one go. Please burn fewer files.",
                  GetCount(), kMaxParts);
    message = text;
    return FALSE;
  }
  message.Empty();
  return TRUE;
}

CString CSplittedBurnList::PartVolumeName(const char* baseName, int index, int count) {
  CString base = baseName ? baseName : "";
  // A 20-character base with 3 parts is cut to 15 characters and index 2 appends "c", 16 in all;
  // from 11 parts on the cut is at 14.
  const int limit = count <= 10 ? 15 : 14;
  const double digits = count > 0 ? std::log10(static_cast<double>(count)) : 0.0;
  if (static_cast<double>(limit) < static_cast<double>(base.GetLength()) + digits) base = base.Left(limit);
  base += static_cast<char>('a' + index);
  return base;
}
