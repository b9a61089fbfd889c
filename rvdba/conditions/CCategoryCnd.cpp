/*
 * Selects files by category, either through T_CatAssign directly or through the procedure
 * SP_GET_CAT_MEMBERS when subcategories count. The SQL is built from the two constructor values at
 * each call, so text_ stays empty.
 */
#include "rvdba/conditions/CCategoryCnd.h"

#include "rvdba/mapping/CDBEvent.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

CCategoryCnd::CCategoryCnd(int categoryId, int withSubcategories)
    : withSubcategories_(withSubcategories), categoryId_(categoryId) {}

void CCategoryCnd::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  if (!columns) {
    // The EXISTS form refers to T_Files.C_FileID of the enclosing query, so it works only where
    // T_Files is in scope.
    if (withSubcategories_)
      out << "(C_FileID IN ( SELECT C_CatAFileID FROM SP_GET_CAT_MEMBERS('" << categoryId_ << "') ))";
    else
      out << " (EXISTS (SELECT C_RefFileID FROM T_CatAssign WHERE T_CatAssign.C_RefFileID=T_Files.C_FileID AND "
             "C_RefCategoryID="
          << categoryId_ << "))";
    return;
  }
  std::set<std::string> seen;
  if (withSubcategories_) {
    out << "SP_GET_CAT_MEMBERS('" << categoryId_ << "') INNER JOIN T_Files ON SP_GET_CAT_MEMBERS.C_CatAFileID=C_FileID ";
    AppendJoins(out, columns, seen);
    out << " WHERE 1=1 ";
  } else {
    // The statement starts from the assignments and reaches T_Files through them; the requested
    // columns' joins must follow, since they build on T_Files.
    out << "T_CatAssign INNER JOIN T_Files ON T_CatAssign.C_RefFileID=C_FileID";
    AppendJoins(out, columns, seen);
    out << " WHERE  T_CatAssign.C_RefCategoryID=" << categoryId_;
  }
}

void CCategoryCnd::AddEvents(CDBEvent& sink) {
  fb::FbEvents& events = CDBAccessMap::Instance().GetDBAccessPtr()->Events();
  for (const char* name : {"T_CATASSIGN_INS_EVENT", "T_CATASSIGN_UPD_EVENT", "T_CATASSIGN_DEL_EVENT"})
    sink.Register(name, events);
}

}  // namespace rvdba
