/*
 * Matches files by extension, directly for a single extension and through a database view for
 * several. Merging two conditions adds their counts and joins their predicates with OR. The first
 * use of a merged condition calls MakePermanent, which creates the view and stores an EXISTS test
 * on it in the base class text. The destructor drops the view again.
 */
#include "rvdba/conditions/CExtensionCnd.h"

#include <cstdio>
#include <random>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/RVDBConnection.h"

namespace rvdba {

namespace {

constexpr int32_t kNameTaken = 335544351;

void TraceError(const char* line, const fb::FbException& error) {
  if (CRVDBTrace::Enabled(2)) CRVDBTrace::Write(2, line, error.Origin() + " :\n" + error.ErrorMessage());
}

void ExecuteDdl(const std::string& sql) {
  // Each statement gets a write transaction of its own, so a created view is committed before any
  // query names it.
  fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
  transaction.Start();
  fb::FbStatement statement(transaction.Database(), transaction);
  statement.ExecuteImmediate(sql);
  transaction.Commit();
}

}  // namespace

CExtensionCnd::CExtensionCnd(const std::string& extension) : predicate_("C_Extension=" + SqlQuote(extension)) {}

// Two single extensions give a count of 2 and "C_Extension='a' OR C_Extension='b'". A view name is
// not taken over, so the merged condition makes its own view and neither source loses or shares
// one.
CExtensionCnd::CExtensionCnd(const CExtensionCnd& first, const CExtensionCnd& second)
    : mergeCount_(first.mergeCount_ + second.mergeCount_),
      predicate_(first.predicate_ + " OR " + second.predicate_) {}

CRVDBCol CExtensionCnd::GetColumns() const { return RVDBF_C_RefExtensionID; }

void CExtensionCnd::AppendFromWhere(std::ostream& out, const CRVDBCol* columns) {
  if (mergeCount_ > 1) {
    MakePermanent();
    CBaseCondition::AppendFromWhere(out, columns);
    return;
  }
  if (columns) {
    std::set<std::string> seen;
    out << " T_Files ";
    AppendJoins(out, columns, seen);
    out << " WHERE ";
  }
  // The equals sign needs a sub-select with at most one row, which is why merged predicates never
  // get here and use the view instead.
  out << "(C_RefExtensionID=(SELECT C_ExtensionID FROM T_Extension WHERE " << predicate_ << "))";
}

void CExtensionCnd::MakePermanent() {
  if (mergeCount_ > 1 && viewName_.empty()) {
    std::random_device seed;
    int number = static_cast<int>(seed() % 10000);
    int taken = 0;
    CRetryState state;
    while (viewName_.empty()) {
      char name[32];
      // The number starts at random and wraps at four digits, so 9999 is followed by 0000.
      std::snprintf(name, sizeof name, "DYN_VIEW_%04i", number++ % 10000);
      try {
        ExecuteDdl(std::string("CREATE VIEW ") + name +
                   " AS SELECT C_ExtensionID FROM T_Extension WHERE " + predicate_);
        // The name is stored only after the commit, so a non-empty viewName_ means there is a view
        // to drop.
        viewName_ = name;
      } catch (const fb::FbException& error) {
        // A taken name just moves on to the next number and has its own limit; other errors go
        // through the connection's handler and count in state.counter.
        if (error.HasEngineCode(kNameTaken)) {
          TraceError("CExtensionCnd::MakePermanent %s", error);
          if (++taken > CRetryFrame::kMaxRetries) throw;
          continue;
        }
        if (!HandleExceptionForThread(error, state) || state.counter >= CRetryFrame::kMaxRetries) throw;
        ++state.counter;
      }
    }
  }
  if (!viewName_.empty())
    text_ = "EXISTS (SELECT * FROM " + viewName_ + " WHERE C_ExtensionID=T_Files.c_refextensionid)";
}

CExtensionCnd::~CExtensionCnd() {
  if (viewName_.empty()) return;
  const std::string name = viewName_;
  viewName_.clear();
  try {
    ExecuteDdl("DROP VIEW " + name);
  } catch (const fb::FbException& error) {
    // Still in use by another attachment (or already gone): the clean-up of
    // dynamic objects at the next start drops it.
    TraceError("CDBAccess::HandleException %s", error);
  }
}

}  // namespace rvdba
