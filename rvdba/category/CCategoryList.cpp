/*
 * Loads the whole category table into a map by id, links each child to its parent object and marks
 * how far each category is used. Execute fills the list or rewinds it, Fetch then walks it with a
 * shared cursor, and GetCategory looks up by id without moving that cursor. Usage ends as 0
 * without assigned files, 1 with some, and 3 when the category or one below it holds a file that
 * meets the condition.
 */
#include "rvdba/category/CCategoryList.h"

#include <sstream>

#include "rvdba/category/CCategory.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

constexpr const char* kWhere = "CCategoryList::Execute_intern";

}  // namespace

CCategoryList::CCategoryList(CBaseCondition* condition) : condition_(condition), cursor_(categories_.end()) {
  if (condition_) {
    condition_->AddRef();
    condition_->MakePermanent();
  }
}

CCategoryList::~CCategoryList() {
  Clear();
  // The statement goes before the transaction it runs in, and an exception must not leave a
  // destructor.
  try {
    statement_.reset();
    transaction_.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "~CCategoryList: ", error.Origin() + " :\n" + error.ErrorMessage());
  }
  if (condition_) condition_->Release();
}

// Drops only the list's own references; categories handed out by Fetch or GetCategory live on. The
// cursor is reset because clearing invalidates it.
void CCategoryList::Clear() {
  for (auto& entry : categories_) entry.second->Release();
  categories_.clear();
  cursor_ = categories_.end();
}

// The listed category of the id in the row's first column.
CCategory* CCategoryList::Listed(const fb::FbStatement& row) {
  int32_t id = 0;
  if (!row.Get(1, id)) throw CIBPPExtensionException(kWhere, "Fatal error: could not get ID", RVDB_E_FAIL);
  const auto found = categories_.find(id);
  if (found == categories_.end())
    throw CIBPPExtensionException(kWhere, "Fatal error: could not get category for ID " + std::to_string(id),
                                  RVDB_E_FAIL);
  return found->second;
}

void CCategoryList::Execute_intern() {
  RenewReadSnapshot(transaction_, statement_, fb::TLR::lrWait);

  const std::string all = "SELECT C_CategoryID,C_Category,C_ParentID,C_CategoryFlags,C_CategoryIcon FROM T_Category";
  TraceStatement("CCategoryList::Execute_intern: ", all);
  statement_->Execute(all);
  // Cleared only once the query has run, so a failing query leaves the old list in place.
  Clear();
  while (statement_->Fetch()) {
    auto* category = new CCategory(*statement_);
    category->AddRef();
    auto placed = categories_.emplace(category->GetID(), category);
    if (!placed.second) category->Release();
  }
  cursor_ = categories_.begin();

  // Needs a pass of its own, since a child's row may be read before its parent's. Linked this way,
  // GetParent needs no query for listed categories.
  for (auto& entry : categories_) {
    CCategory* category = entry.second;
    if (!category->GetParentID()) continue;
    const auto parent = categories_.find(category->GetParentID());
    if (parent == categories_.end())
      throw CIBPPExtensionException(kWhere, "Fatal! Category with non existing ParentID!", RVDB_E_FAIL);
    category->SetParent(parent->second);
  }

  statement_->Execute(
      "SELECT C_CategoryID FROM T_Category WHERE NOT EXISTS (SELECT C_RefCategoryID FROM T_CatAssign WHERE "
      "T_Category.C_CategoryID=C_RefCategoryID)");
  while (statement_->Fetch()) Listed(*statement_)->SetUsage(0);

  if (!condition_) return;
  std::ostringstream used;
  used << "SELECT C_RefCategoryID,COUNT(*) FROM T_CatAssign INNER JOIN T_Files ON T_CatAssign.C_RefFileID=C_FileID"
       << " WHERE ";
  condition_->AppendFromWhere(used, nullptr);
  used << " GROUP BY C_RefCategoryID";
  TraceStatement("CCategoryList::Execute_intern: ", used.str());
  statement_->Execute(used.str());
  while (statement_->Fetch()) {
    CCategory* category = Listed(*statement_);
    // Every ancestor shows that something below it is used; the walk is
    // bounded in case the stored tree loops.
    for (size_t steps = 0; category && steps <= categories_.size(); ++steps) {
      // With 1 above 2 above 3 and a matching file in 3 alone, all three get 3, even where the
      // query before had set 0. The walk ends at a parent id that is not listed, such as the 0 of
      // a top level category.
      category->SetUsage(3);
      const auto parent = categories_.find(category->GetParentID());
      category = parent == categories_.end() ? nullptr : parent->second;
    }
  }
}

uint32_t CCategoryList::Execute(int32_t reload) {
  // A filled list is only rewound; an empty one is queried again even without `reload`.
  if (!categories_.empty() && !reload) {
    cursor_ = categories_.begin();
    return RVDB_OK;
  }
  return RunWork([&] {
    Execute_intern();
    return true;
  });
}

uint32_t CCategoryList::Fetch(IRVDBCategory** out) {
  if (!out) return RVDB_E_INVALIDARG;
  // Also the regular end of a loop over the list, and the answer before the first Execute.
  if (cursor_ == categories_.end()) return RVDB_E_FAIL;
  cursor_->second->AddRef();
  *out = cursor_->second;
  ++cursor_;
  return RVDB_OK;
}

uint32_t CCategoryList::GetCategory(int32_t id, IRVDBCategory** out) {
  if (!out) return RVDB_E_INVALIDARG;
  const auto found = categories_.find(id);
  if (found == categories_.end()) return RVDB_E_FAIL;
  found->second->AddRef();
  *out = found->second;
  return RVDB_OK;
}

uint32_t CCategoryList::WatchEvent(int32_t mask, HWND window, UINT message) {
  // The receiver gets this list as lParam and must cast it back to exactly IRVDBCategoryList*, the
  // type converted here.
  SetTarget(window, message, reinterpret_cast<LPARAM>(static_cast<IRVDBCategoryList*>(this)));
  static const struct {
    int32_t bit;
    const char* category;
    const char* assignment;
  } kEvents[] = {{1, "T_Category_INS_EVENT", "T_CATASSIGN_INS_EVENT"},
                 {2, "T_Category_UPD_EVENT", "T_CATASSIGN_UPD_EVENT"},
                 {4, "T_Category_DEL_EVENT", "T_CATASSIGN_DEL_EVENT"}};
  try {
    std::vector<std::string> names;
    // Assignments are watched along with categories because they change the usage marks: mask 5
    // registers the two insert and the two delete events.
    for (const auto& kind : kEvents) {
      if (!(mask & kind.bit)) continue;
      names.push_back(kind.category);
      names.push_back(kind.assignment);
    }
    RegisterAll(names, CDBAccessMap::Instance().GetDBAccessPtr()->Events());
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "CDBView::WatchEvent ", error.Origin() + " :\n" + error.ErrorMessage());
    return RVDB_E_FAIL;
  }
}

uint32_t RVDBCreateCategoryList(IRVDBCondition* condition, IRVDBCategoryList** out) {
  if (!out) return RVDB_E_INVALIDARG;
  // When From yields null the list has no condition, and no category gets usage 3.
  return RVDBCreateObject<CCategoryList>(out, CBaseCondition::From(condition));
}

}  // namespace rvdba
