#include "browser/items/CYVRegionItem.h"

#include <cstdio>

#include "files/model/CFileInfo.h"

namespace {
// Stream positions are kept in 100-ns units; regions are measured in
// samples at 44.1 kHz.
long long ToSamples(INT64 position) { return static_cast<long long>(static_cast<double>(position) * 0.00441); }
}  // namespace

bool CYVRegionItem::QueryColor(COLORREF* colour) {
  if (!IsEntryHidden()) return false;
  if (colour) *colour = kHiddenColour;
  return true;
}

// A region whose out marker lies before its in marker shows a negative
// length: the markers are shown as they are stored.
BOOL CYVRegionItem::GetColumnValue(int kind, char* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  switch (kind) {
    case 2: {
      buffer[0] = '\0';
      if (!GetInfoRecord(TRUE)) return 0;
      const CFileInfo* record = GetFileInfo(TRUE);
      const long long samples = ToSamples(record->m_outMarker) - ToSamples(record->m_inMarker);
      std::snprintf(buffer, static_cast<size_t>(length), "%lld", samples * 10 / 441);
      return 1;
    }
    case 8:
      return CYVFileItem::GetColumnValue(kind, buffer, length);
    case 30:
      buffer[0] = '\0';
      return 1;
    default:
      buffer[0] = '\0';
      return 0;
  }
}
