/*
 * Declares a collection that owns its items and hands out plain pointers to them.
 */
#pragma once
// The news collection as an array of owned items.

#include <memory>
#include <vector>

#include "online/news/INewsFeedItemsCollection.h"

class CRV_NewsFeedItemsCollection : public INewsFeedItemsCollection {
 public:
  bool Add(INewsFeedItem* item) override;
  INewsFeedItem* GetAt(int index) const override;
  INewsFeedItem* FindById(int32_t id) const override;
  bool GetFirst(INewsFeedItem*& item) override;
  bool GetNext(INewsFeedItem*& item) override;
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  void RemoveAll() override;
  void Sort(const int& order) override;
  bool MarkFirstUnreadOfType(const int32_t& type) override;
  INewsFeedItem* FindFirstUnreadOfType(const int32_t& type) const override;

 private:
  std::vector<std::unique_ptr<INewsFeedItem>> m_items;
  // Shared by GetFirst and GetNext, so a collection supports one walk at a time; a nested walk
  // would move the outer one's position.
  size_t m_cursor = 0;
};
