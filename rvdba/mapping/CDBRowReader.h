#pragma once
// The read side of an iterator over rows: its own read transaction and
// statement on the connection of the thread that first runs it, made once
// and reused by later runs (a new run commits the previous one).

#include <cstdint>
#include <memory>
#include <string>

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CDBRowReader {
 public:
  // `owner` names the iterator in the trace lines of its destruction.
  explicit CDBRowReader(std::string owner);
  ~CDBRowReader();
  CDBRowReader(const CDBRowReader&) = delete;
  CDBRowReader& operator=(const CDBRowReader&) = delete;

  // Runs `query` in the thread's retry scope: 0 or the scope's code.
  uint32_t Execute(const std::string& query, const char* tracePrefix);
  // The next row; null at the end or before Execute. Throws on a failure.
  const fb::FbStatement* Next();

 private:
  std::string owner_;
  std::unique_ptr<fb::FbTransaction> transaction_;
  std::unique_ptr<fb::FbStatement> statement_;
};

}  // namespace rvdba
