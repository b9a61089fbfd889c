#include "rvdba/category/CCategoryListForFile.h"

#include "rvdba/category/CCategory.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

CCategoryListForFile::CCategoryListForFile(int32_t fileId) : fileId_(fileId) {}

CCategoryListForFile::~CCategoryListForFile() {
  try {
    statement_.reset();
    transaction_.reset();
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "~CCategoryListForFile: ", error.Origin() + " :\n" + error.ErrorMessage());
  }
}

uint32_t CCategoryListForFile::Execute(int32_t) {
  return RunWork([&] {
    RenewReadSnapshot(transaction_, statement_, fb::TLR::lrWait);
    statement_->Prepare(
        "SELECT C_CategoryID,C_Category,C_ParentID,C_CategoryFlags,C_CategoryIcon,C_GXR_Desc_X1,C_GXR_Desc_Y1,"
        "C_GXR_Desc_X2,C_GXR_Desc_Y2,C_GXR_Desc_Angle,C_GXR_AssignFlags FROM T_CatAssign LEFT JOIN T_CatAssignDesc "
        "ON C_CatAssignDescID=C_RefCatAssignDescID LEFT JOIN T_Category ON C_CategoryID=C_RefCategoryID WHERE "
        "C_RefFileID=?");
    statement_->Set(1, fileId_);
    TraceStatement("CCategoryListForFile::Execute_intern: ", statement_->Sql());
    statement_->Execute();
    return true;
  });
}

uint32_t CCategoryListForFile::Fetch(IRVDBCategory** out) {
  if (!out) return RVDB_E_INVALIDARG;
  if (!statement_) return RVDB_E_FAIL;
  try {
    if (!statement_->Fetch()) return RVDB_E_FAIL;
    auto* category = new CCategory(*statement_, fileId_);
    category->AddRef();
    *out = category;
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CRead::Fetch", error.Origin() + " :\n" + error.ErrorMessage());
  } catch (const std::bad_alloc&) {
  }
  return RVDB_E_FAIL;
}

uint32_t CCategoryListForFile::GetCategory(int32_t, IRVDBCategory**) { return RVDB_E_NOT_SUPPORTED; }

uint32_t CCategoryListForFile::WatchEvent(int32_t, HWND, UINT) { return RVDB_E_NOT_SUPPORTED; }

}  // namespace rvdba
