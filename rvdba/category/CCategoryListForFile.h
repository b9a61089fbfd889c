#pragma once
// The categories of one file, each with the face region of its assignment,
// in the database's order. Executed once by its maker.

#include <cstdint>
#include <memory>

#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/CRVDBObject.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CCategoryListForFile : public CRVDBObject<IRVDBCategoryList> {
 public:
  explicit CCategoryListForFile(int32_t fileId);
  ~CCategoryListForFile() override;

  // `reload` has no effect.
  uint32_t Execute(int32_t reload) override;
  // RVDB_E_FAIL at the end, before Execute and on any error.
  uint32_t Fetch(IRVDBCategory** out) override;
  // Both RVDB_E_NOT_SUPPORTED.
  uint32_t GetCategory(int32_t id, IRVDBCategory** out) override;
  uint32_t WatchEvent(int32_t mask, HWND window, UINT message) override;

 private:
  std::unique_ptr<fb::FbTransaction> transaction_;
  std::unique_ptr<fb::FbStatement> statement_;
  int32_t fileId_;
};

}  // namespace rvdba
