/*
 * Holds one news item's data and gives it back as it was set; nothing is checked or converted
 * here. The synchronizer fills an item from a service entry, after which the control and the
 * collection read it and change its flags through INewsFeedItem.
 */
#pragma once
// The plain news item: its texts, numbers and flags as values.

#include "online/news/INewsFeedItem.h"

class CRV_NewsFeedItem : public INewsFeedItem {
 public:
  void SetTitle(const std::string& text) override { m_title = text; }
  std::string GetTitle() const override { return m_title; }
  void SetTeaser(const std::string& text) override { m_teaser = text; }
  std::string GetTeaser() const override { return m_teaser; }
  // Held as bytes in a std::string, so embedded zeros survive.
  void SetBody(const std::string& bytes) override { m_body = bytes; }
  std::string GetBody() const override { return m_body; }
  void SetId(int32_t id) override { m_id = id; }
  int32_t GetId() const override { return m_id; }
  void SetDescription(const std::string& text) override { m_description = text; }
  std::string GetDescription() const override { return m_description; }
  void SetLink(const std::string& text) override { m_link = text; }
  std::string GetLink() const override { return m_link; }
  void SetType(int32_t type) override { m_type = type; }
  int32_t GetType() const override { return m_type; }
  void SetKind(int32_t kind) override { m_kind = kind; }
  int32_t GetKind() const override { return m_kind; }
  void SetStart(const int64_t& time) override { m_start = time; }
  // Gives the time both through the parameter and as the return value, so a caller has to supply a
  // variable even if it uses just the result.
  int64_t GetStart(int64_t& time) const override { return time = m_start; }
  void SetEnd(const int64_t& time) override { m_end = time; }
  int64_t GetEnd(int64_t& time) const override { return time = m_end; }
  // Changes one bit and keeps the rest, so marking a deleted item as read leaves it deleted.
  void SetRead(bool read) override { m_flags = read ? (m_flags | kRead) : (m_flags & ~kRead); }
  bool IsRead() const override { return (m_flags & kRead) != 0; }
  void SetDeleted(bool deleted) override { m_flags = deleted ? (m_flags | kDeleted) : (m_flags & ~kDeleted); }
  bool IsDeleted() const override { return (m_flags & kDeleted) != 0; }
  // Replaces both marks at once, so a value saved from GetFlags goes back in exactly as it came.
  void SetFlags(uint32_t flags) override { m_flags = flags; }
  uint32_t GetFlags() const override { return m_flags; }

 private:
  std::string m_title;
  std::string m_teaser;
  std::string m_body;
  std::string m_description;
  std::string m_link;
  int32_t m_type = 0;
  int32_t m_kind = 0;
  int32_t m_id = 0;
  int64_t m_start = 0;
  int64_t m_end = 0;
  uint32_t m_flags = 0;
};
