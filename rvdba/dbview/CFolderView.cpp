/*
 * Groups the condition's files by folder in a stored view and reports changes of both files and
 * folder rows. The base class handles the view and its triggers on T_Files; WatchEvent adds one
 * more trigger on T_Directory that posts the same update event, so a listener needs only one event
 * name for both. That extra trigger belongs to this class and is dropped in its destructor, which
 * runs before the base class's.
 */
#include "rvdba/dbview/CFolderView.h"

#include <sstream>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/dbview/CReadEventTrigger.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/schema/CTrigger.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

// None of the bodies tests the view's condition, so a change to any row of T_Files posts, even for
// a file outside the view.
const CViewTemplates kFolderTemplates = {
    "AFTER INSERT POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;",
    "BEFORE DELETE POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;",
    "BEFORE UPDATE POSITION 8000 AS\n\t\tDECLARE VARIABLE TEMP INTEGER;\n\t\tBEGIN\n\t\t\tPOST_EVENT '<event>';\n\t\tEND;",
};

}  // namespace

CFolderView::CFolderView(CBaseCondition* condition) : CDBView(condition, kFolderTemplates) {}

CFolderView::~CFolderView() { DropFolderTrigger(); }

// Does nothing if no folder trigger was committed. Standard exceptions are logged and not passed
// on, because the destructor calls this and an exception leaving it would end the program.
void CFolderView::DropFolderTrigger() {
  if (!folderTrigger_) return;
  try {
    ReleaseOwnStatement();
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction);
    folderTrigger_->Drop(statement);
    transaction->Commit();
  } catch (const std::exception& error) {
    // The start-up clean-up of the next run removes it.
    CRVDBTrace::Write(1, "~CFolderView -> dropping the folder trigger failed: ", error.what());
  }
  // The object goes even after a failed drop, so a second call returns at once.
  folderTrigger_.reset();
}

void CFolderView::CreateViewStatement(std::ostream& out) {
  out << "CREATE VIEW " << ViewName()
      << " (C_RefDirectoryID,C_Count,C_Creationtime,C_LastWriteTime,C_Filesize) AS SELECT C_RefDirectoryID, "
         "COUNT(C_RefDirectoryID),MAX(C_LASTWRITETIME),MAX(C_CREATIONTIME),SUM(C_Filesize) FROM T_Files";
  if (Condition()) {
    std::ostringstream where;
    Condition()->AppendFromWhere(where, nullptr);
    out << " WHERE (" << where.str() << ")";
  }
  // Files without a folder would share one NULL group, whose count is 0 because COUNT of a column
  // skips NULL.
  out << " GROUP BY C_RefDirectoryID;";
}

void CFolderView::GetSelectStatement(std::ostream& out) {
  std::string list, joins;
  GetColumnList(list);
  GetJoinString(joins);
  const std::string text = "SELECT " + list + " FROM " + ViewName() + joins;
  TraceStatement("CFolderView::GetSelectStatement ", text);
  out << text;
}

// The base call comes first because the folder trigger borrows the event name of its update
// trigger. A result with the top bit set is a failure and is handed back unchanged, as is any
// result when no update trigger exists.
uint32_t CFolderView::WatchEvent(int32_t kinds, HWND window, UINT message) {
  const uint32_t result = CDBView::WatchEvent(kinds, window, message);
  const auto& update = ViewTriggers()[TriggerIndex(2)];
  if ((result & 0x80000000u) || !update) return result;
  try {
    if (!folderTrigger_) {
      auto transaction = StartWriteTransaction();
      fb::FbStatement statement(transaction->Database(), *transaction);
      const std::string tabs(15, '\t');
      folderTriggerBody_ = "AFTER UPDATE POSITION 8000 AS\n" + tabs + "BEGIN\n" + tabs + "POST_EVENT '" +
                           update->EventName() + "';\n" + tabs + "END;";
      // For DYN_VIEW_0007 this gives DYN_VIEW_0007_UPD2_Trigger, distinct from the
      // DYN_VIEW_0007_UPD_Trigger that ForView makes. Name and body are members because the
      // trigger is given pointers into them; they are declared before it and so outlive it.
      folderTriggerName_ = ViewName() + "_UPD2_Trigger";
      auto trigger = std::make_unique<CTrigger>(folderTriggerName_.c_str(), "T_Directory",
                                                folderTriggerBody_.c_str(), 0, "");
      trigger->Create(statement);
      transaction->Commit();
      // Kept only after the commit: if a step above throws, the member stays null, a later call
      // tries again and the destructor has nothing to drop.
      folderTrigger_ = std::move(trigger);
    }
    Register(update->EventName(), CDBAccessMap::Instance().GetDBAccessPtr()->Events());
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "CDBView::WatchEvent ", error.Origin() + " :\n" + error.ErrorMessage());
    return RVDB_E_FAIL;
  }
}

uint32_t RVDBCreateFolderView(IRVDBCondition* condition, IRVDBRead** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CFolderView>(out, CBaseCondition::From(condition));
}

}  // namespace rvdba
