/*
 * Builds a header row on a null file record, copies the key's label into the base row's text, and
 * answers both item sizes from one shared atomic height.
 */
#include "browser/grouping/CYVCGroupItem.h"

#include <atomic>

namespace {

std::atomic<int> g_groupRowHeight{24};

}  // namespace

CYVCGroupItem::CYVCGroupItem(const CGroupKey& key) : CYVFileItem(static_cast<CFileInfo*>(nullptr)), m_key(key) {
  // The view shows the row's own text.
  SetText(m_key.label);
}

SIZE CYVCGroupItem::GetItemSize() {
  const int height = GetGroupRowHeight();
  return SIZE{height, height};
}

int CYVCGroupItem::GetGroupRowHeight() { return g_groupRowHeight.load(); }

void CYVCGroupItem::SetGroupRowHeight(int height) { g_groupRowHeight.store(height); }
