#pragma once
// One news item of the service's feed, as the news center lists it. The
// flags word keeps bit 0 (read) and bit 1 (deleted by the user) per item
// id across deliveries and program runs; its other bits are kept as given.

#include <cstdint>
#include <string>

class INewsFeedItem {
 public:
  static constexpr uint32_t kRead = 1;
  static constexpr uint32_t kDeleted = 2;
  // What an item's link is.
  static constexpr int32_t kKindWebAddress = 1;
  static constexpr int32_t kKindCommand = 2;

  virtual ~INewsFeedItem() = default;
  virtual void SetTitle(const std::string& text) = 0;
  virtual std::string GetTitle() const = 0;
  virtual void SetTeaser(const std::string& text) = 0;
  virtual std::string GetTeaser() const = 0;
  // Ready-made markup; when not empty it replaces description and link.
  virtual void SetBody(const std::string& bytes) = 0;
  virtual std::string GetBody() const = 0;
  virtual void SetId(int32_t id) = 0;
  virtual int32_t GetId() const = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual std::string GetDescription() const = 0;
  virtual void SetLink(const std::string& text) = 0;
  virtual std::string GetLink() const = 0;
  virtual void SetType(int32_t type) = 0;
  virtual int32_t GetType() const = 0;
  virtual void SetKind(int32_t kind) = 0;
  virtual int32_t GetKind() const = 0;
  // Seconds since 1 January 1970.
  virtual void SetStart(const int64_t& time) = 0;
  virtual int64_t GetStart(int64_t& time) const = 0;
  virtual void SetEnd(const int64_t& time) = 0;
  virtual int64_t GetEnd(int64_t& time) const = 0;
  virtual void SetRead(bool read) = 0;
  virtual bool IsRead() const = 0;
  virtual void SetDeleted(bool deleted) = 0;
  virtual bool IsDeleted() const = 0;
  virtual void SetFlags(uint32_t flags) = 0;
  virtual uint32_t GetFlags() const = 0;
};
