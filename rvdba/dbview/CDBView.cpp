/*
 * Runs a condition's read through a database view of its own, named DYN_VIEW_nnnn. The view is
 * created at the first Execute, GetCount or WatchEvent and dropped by the destructor. viewName_
 * links these steps: it is empty until a view is made, and every later statement is built from it.
 * WatchEvent adds triggers on the view, which have to go before the view itself is dropped.
 */
#include "rvdba/dbview/CDBView.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/dbview/CReadEventTrigger.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

// "unsuccessful metadata update", as when the view's name is taken.
constexpr int32_t kMetadataUpdateFailed = 335544351;

}  // namespace

// Scales the random value to 0 to 9999. With a RAND_MAX of 32767, a value of 16384 gives 4999. The
// long long factor keeps the product from overflowing an int.
CDBView::CDBView(CBaseCondition* condition, const CViewTemplates& templates)
    : CRead(condition),
      viewNumber_(static_cast<int16_t>(std::rand() * 9999LL / RAND_MAX)),
      templates_(templates) {}

CDBView::~CDBView() { DropView(); }

void CDBView::DropView() {
  // The empty name ends the loop after a successful drop; otherwise there is one first attempt
  // plus kMaxRetries more.
  for (int attempt = 0; attempt <= CRetryFrame::kMaxRetries && !viewName_.empty(); ++attempt) {
    try {
      // The view's own reading statement is let go first, so that it does not hold the view in use
      // during the drop.
      ReleaseOwnStatement();
      auto transaction = StartWriteTransaction();
      fb::FbStatement statement(transaction->Database(), *transaction);
      // Triggers and view go in one transaction, triggers first because they are defined on the
      // view.
      DropTriggers(triggers_, statement);
      statement.ExecuteImmediate("DROP VIEW " + viewName_ + ";");
      transaction->Commit();
      viewName_.clear();
    } catch (const std::exception& error) {
      // The transaction did not commit, so the triggers still exist; marking them as created lets
      // the next attempt drop them again.
      for (auto& trigger : triggers_)
        if (trigger) trigger->MarkCreated();
      CRVDBTrace::Write(1, "~CDBView -> dropping the view failed: ", error.what());
    }
  }
}

void CDBView::CreateViewStatement(std::ostream& out) {
  std::string list;
  GetColumnList(list);
  // The same column list names the view's columns here and selects them in GetSelectStatement, so
  // both agree in order.
  out << "CREATE VIEW " << viewName_ << " (" << list << ") AS ";
  GetStatement(out, 0);
}

void CDBView::GetSelectStatement(std::ostream& out) {
  std::string list;
  GetColumnList(list);
  out << "SELECT " << list << " FROM " << viewName_;
}

void CDBView::CreateView() {
  auto transaction = StartWriteTransaction();
  fb::FbStatement statement(transaction->Database(), *transaction);
  int collisions = 0;
  // Each round tries the next number until a CREATE VIEW succeeds. The width in the format is a
  // minimum, so 9999 is followed by 10000.
  while (viewName_.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "DYN_VIEW_%04i", static_cast<int>(viewNumber_++));
    try {
      // CreateViewStatement reads viewName_, so it is set before the view exists and cleared again
      // in the handler if the attempt fails.
      viewName_ = name;
      std::ostringstream text;
      CreateViewStatement(text);
      TraceStatement("CDBView::Execute_intern: ", text.str());
      statement.ExecuteImmediate(text.str());
      transaction->Commit();
      transaction->Start();
    } catch (const fb::FbException& error) {
      viewName_.clear();
      // Only this code leads to another name; any other database error goes to the caller with
      // viewName_ empty.
      if (!error.HasEngineCode(kMetadataUpdateFailed)) throw;
      CRVDBTrace::Write(2, "CDBAccessMap::HandleException ", error.Origin() + " :\n" + error.ErrorMessage());
      if (collisions++ >= CRetryFrame::kMaxRetries) throw;
      // The failed attempt is rolled back so that the next name starts in a fresh transaction.
      if (transaction->Started()) transaction->Rollback();
      transaction->Start();
    }
  }
}

void CDBView::Execute_intern() {
  if (viewName_.empty()) CreateView();
  std::ostringstream text;
  GetSelectStatement(text);
  RunOwnStatement("CDBView::Execute_intern: ", text.str(), fb::TLR::lrNoWait);
}

uint32_t CDBView::Execute(int) {
  return RunWork([&] {
    Execute_intern();
    return true;
  });
}

void CDBView::GetCount_intern(int& count) {
  // A first execution also provides the transaction and statement used below, not just the view.
  if (viewName_.empty()) Execute_intern();
  if (!transaction_ || !statement_)
    throw CIBPPExtensionException("CDBView::GetCount_intern", "Unable to allocate memory from operating system",
                                  RVDB_E_OUTOFMEMORY);
  // The count runs on the same statement as the reading, so the current row is detached before its
  // result is replaced.
  DetachCurrentRow();
  if (!transaction_->Started()) transaction_->Start();
  statement_->Execute("SELECT COUNT(*) FROM " + viewName_ + ";");
  int32_t rows = 0;
  if (statement_->Fetch()) statement_->Get(1, rows);
  count = rows;
  transaction_->Commit();
}

uint32_t CDBView::GetCount(int* count) {
  if (!count) return RVDB_E_INVALIDARG;
  return RunWork([&] {
    GetCount_intern(*count);
    return true;
  });
}

uint32_t CDBView::WatchEvent(int32_t kinds, HWND window, UINT message) {
  // The triggers are defined on the view, so it has to exist before any can be made.
  if (viewName_.empty() && (Execute(-1) != RVDB_OK || viewName_.empty())) {
    CRVDBTrace::Write(2, "", "CDBView::WatchEvent - Create view first");
    return RVDB_E_FAIL;
  }
  SetTarget(window, message, reinterpret_cast<LPARAM>(Self()));
  try {
    auto transaction = StartWriteTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction);
    fb::FbEvents& events = CDBAccessMap::Instance().GetDBAccessPtr()->Events();
    // New triggers are collected here and move to triggers_ only after the commit, so a failure
    // leaves the earlier set unchanged.
    Triggers made;
    const char* bodies[] = {templates_.insert, templates_.update, templates_.del};
    // kinds is a bit mask: a value of 5 asks for kinds 1 and 4, and if 1 is already watched only 4
    // gets a new trigger.
    for (int kind : {1, 2, 4}) {
      // A kind that is watched already keeps its trigger.
      if (!(kinds & kind) || triggers_[TriggerIndex(kind)]) continue;
      auto trigger = std::make_unique<CReadEventTrigger>(
          CReadEventTrigger::ForView(viewName_, kind, bodies[TriggerIndex(kind)]));
      trigger->Create(statement);
      made[TriggerIndex(kind)] = std::move(trigger);
    }
    transaction->Commit();
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i]) triggers_[i] = std::move(made[i]);
    // Registration covers the triggers of earlier calls too, not only the ones just made.
    for (const auto& trigger : triggers_)
      if (trigger) Register(trigger->EventName(), events);
    // The condition adds its own events to this object, alongside those of the view's triggers.
    if (condition_) condition_->AddEvents(*this);
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "CDBView::WatchEvent ", error.Origin() + " :\n" + error.ErrorMessage());
    return RVDB_E_FAIL;
  }
}

}  // namespace rvdba
