#pragma once
// One row of the news center: a news row for an item (not owned) or the
// placeholder row of an empty list, with its markup tree once built and
// the rectangle it was laid out in.

#include <memory>

#include "skin/treelist/CRV_RVTLCViewItem.h"

class FormattingEntity;
class INewsFeedItem;

class CRV_NFC_RVTLCViewItem : public CRV_RVTLCViewItem {
 public:
  static constexpr int kNewsRow = 1;
  static constexpr int kPlaceholderRow = 2;
  // The row's markup is built and valid.
  static constexpr unsigned kBuilt = 2;

  explicit CRV_NFC_RVTLCViewItem(INewsFeedItem* item) : m_item(item), m_kind(item ? kNewsRow : kPlaceholderRow) {}

  INewsFeedItem* Item() const { return m_item; }
  int Kind() const { return m_kind; }
  unsigned rowFlags = 0;
  std::shared_ptr<FormattingEntity> laidOut;
  RECT layoutRect{0, 0, 0, 0};

 private:
  INewsFeedItem* m_item;
  int m_kind;
};
