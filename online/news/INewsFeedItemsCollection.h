#pragma once
// The news items of the feed, owned by the collection, in an order the
// news center sorts and a cursor for walking them.

#include <cstdint>

class INewsFeedItem;

class INewsFeedItemsCollection {
 public:
  // Sort orders.
  static constexpr int kByTitle = 2;
  static constexpr int kByStartThenType = 3;

  virtual ~INewsFeedItemsCollection() = default;
  // Takes the item; a null item is refused.
  virtual bool Add(INewsFeedItem* item) = 0;
  virtual INewsFeedItem* GetAt(int index) const = 0;
  // The first item added with that id.
  virtual INewsFeedItem* FindById(int32_t id) const = 0;
  virtual bool GetFirst(INewsFeedItem*& item) = 0;
  // False, the cursor unchanged, at the last item.
  virtual bool GetNext(INewsFeedItem*& item) = 0;
  virtual int GetCount() const = 0;
  virtual void RemoveAll() = 0;
  virtual void Sort(const int& order) = 0;
  virtual bool MarkFirstUnreadOfType(const int32_t& type) = 0;
  virtual INewsFeedItem* FindFirstUnreadOfType(const int32_t& type) const = 0;
};
