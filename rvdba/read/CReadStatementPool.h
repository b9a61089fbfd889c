#pragma once
// Read statements of one connection kept prepared by their text, so that
// reads that differ only in their values (one file after another in a scan)
// are compiled once. Each statement runs in a read-only read-committed
// transaction of its own that stays open: such a transaction sees every
// commit and holds back no garbage collection.

#include <memory>
#include <string>
#include <unordered_map>

namespace rvdba {

namespace fb {
class FbDatabase;
class FbStatement;
class FbTransaction;
}  // namespace fb

class CReadStatementPool {
 public:
  static constexpr size_t kMaxStatements = 16;

  explicit CReadStatementPool(fb::FbDatabase& database);
  ~CReadStatementPool();
  CReadStatementPool(const CReadStatementPool&) = delete;
  CReadStatementPool& operator=(const CReadStatementPool&) = delete;

  // The statement prepared for `text`, taken until Give; null while it is
  // taken (a read inside another read of the same text uses its own).
  fb::FbStatement* Take(const std::string& text);
  // Closes the statement's cursor; the next Take of the text gets it again.
  void Give(const std::string& text);
  // Drops the statement of `text` (after an error, which may have left it
  // or its transaction unusable).
  void Forget(const std::string& text);

 private:
  struct Entry {
    std::unique_ptr<fb::FbTransaction> transaction;
    std::unique_ptr<fb::FbStatement> statement;
    bool taken = false;
    Entry() = default;
    Entry(Entry&&) = default;
    Entry& operator=(Entry&&) = default;
    ~Entry();
  };

  fb::FbDatabase& database_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace rvdba
