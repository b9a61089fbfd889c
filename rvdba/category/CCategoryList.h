#pragma once
// The whole category tree in ascending id order. Its read transaction is
// kept from one run to the next; a reload replaces every category object
// (objects a caller still holds stay valid but leave the list).

#include <map>
#include <memory>

#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/dbview/CWindowEvent.h"
#include "rvdba/frame/CRVDBObject.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CBaseCondition;
class CCategory;

class CCategoryList : public CRVDBObject<IRVDBCategoryList>, public CWindowEvent {
 public:
  explicit CCategoryList(CBaseCondition* condition);
  ~CCategoryList() override;

  uint32_t Execute(int32_t reload) override;
  uint32_t Fetch(IRVDBCategory** out) override;
  uint32_t GetCategory(int32_t id, IRVDBCategory** out) override;
  uint32_t WatchEvent(int32_t mask, HWND window, UINT message) override;

 private:
  void Execute_intern();
  void Clear();
  CCategory* Listed(const fb::FbStatement& row);

  CBaseCondition* condition_ = nullptr;
  std::unique_ptr<fb::FbTransaction> transaction_;
  std::unique_ptr<fb::FbStatement> statement_;
  std::map<int32_t, CCategory*> categories_;
  std::map<int32_t, CCategory*>::iterator cursor_;
};

}  // namespace rvdba
