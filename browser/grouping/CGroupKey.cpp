#include "browser/grouping/CGroupKey.h"

#include <cstring>

#include "platform/base/CRT.h"

void CGroupKey::SetLabel(const char* text) { lstrcpyn(label, text ? text : "", kMaxLabel); }

int CGroupKey::Compare(const CGroupKey& a, const CGroupKey& b, BOOL descending) {
  if (a.folder) return b.folder ? 0 : (descending ? 1 : -1);
  if (b.folder) return descending ? -1 : 1;
  if (a.key == 0 && b.key == 0) {
    // Case-insensitive in the user's collation, as the label order of the
    // tempo and column-text groups is meant.
    const int order = lstrcmpi(a.label, b.label);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  return a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
}
