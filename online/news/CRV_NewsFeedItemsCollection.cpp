/*
 * Owns the items and finds, walks and sorts them in place. Lookups go through the array from the
 * front, so the order that Add or the last Sort left decides which item is found first. Pointers
 * handed out still belong to the collection and are invalid after RemoveAll.
 */
#include "online/news/CRV_NewsFeedItemsCollection.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "online/news/INewsFeedItem.h"

namespace {

int64_t StartOf(const INewsFeedItem& item) {
  int64_t time = 0;
  return item.GetStart(time);
}

// Unsigned bytes; a title that begins the other comes first.
bool TitleBefore(const INewsFeedItem& a, const INewsFeedItem& b) {
  // Example: "News" comes before "Newsletter", since the first 4 bytes are equal and 4 is less
  // than 10.
  const std::string left = a.GetTitle(), right = b.GetTitle();
  const int order = std::memcmp(left.data(), right.data(), std::min(left.size(), right.size()));
  return order != 0 ? order < 0 : left.size() < right.size();
}

}  // namespace

bool CRV_NewsFeedItemsCollection::Add(INewsFeedItem* item) {
  if (!item) return false;
  m_items.emplace_back(item);
  return true;
}

INewsFeedItem* CRV_NewsFeedItemsCollection::GetAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_items.size() ? m_items[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

INewsFeedItem* CRV_NewsFeedItemsCollection::FindById(int32_t id) const {
  for (const auto& item : m_items)
    if (item->GetId() == id) return item.get();
  return nullptr;
}

bool CRV_NewsFeedItemsCollection::GetFirst(INewsFeedItem*& item) {
  m_cursor = 0;
  item = GetAt(0);
  return item != nullptr;
}

bool CRV_NewsFeedItemsCollection::GetNext(INewsFeedItem*& item) {
  // At the end the caller's item keeps its last value. Adding 1 to the cursor, rather than taking
  // 1 from the size, keeps an empty array from wrapping round.
  if (m_cursor + 1 >= m_items.size()) return false;
  item = m_items[++m_cursor].get();
  return true;
}

void CRV_NewsFeedItemsCollection::RemoveAll() {
  m_items.clear();
  m_cursor = 0;
}

void CRV_NewsFeedItemsCollection::Sort(const int& order) {
  const auto less = [order](const std::unique_ptr<INewsFeedItem>& a, const std::unique_ptr<INewsFeedItem>& b) {
    if (!a || !b) return false;
    if (order == kByTitle) return TitleBefore(*a, *b);
    const int64_t left = StartOf(*a), right = StartOf(*b);
    // The latest start comes first. With equal starts, kByStartThenType puts the higher type
    // number first; otherwise their sequence is open, as std::sort isn't stable.
    if (left != right) return left > right;
    return order == kByStartThenType && a->GetType() > b->GetType();
  };
  std::sort(m_items.begin(), m_items.end(), less);
}

bool CRV_NewsFeedItemsCollection::MarkFirstUnreadOfType(const int32_t& type) {
  INewsFeedItem* item = FindFirstUnreadOfType(type);
  if (!item) return false;
  item->SetRead(true);
  return true;
}

INewsFeedItem* CRV_NewsFeedItemsCollection::FindFirstUnreadOfType(const int32_t& type) const {
  for (const auto& item : m_items)
    if (item->GetType() == type && !item->IsRead()) return item.get();
  return nullptr;
}
