#pragma once
// The read statement: one transaction and one statement for its whole life,
// reused by every execution (only the text is prepared again). The row it
// handed out last reads from the statement until the next Fetch detaches it.

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "rvdba/dbview/CWindowEvent.h"
#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/schema/CColCollection.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
enum class TLR;
}  // namespace fb

class CBaseCondition;
class CDataSet;
class CReadStatementPool;
class CReadEventTrigger;

// A watched read keeps its change triggers in the database until it is
// released; it must be released on the thread (and connection) that watched.
class CRead : public CRVDBObject<IRVDBRead>, public CColCollection, public CWindowEvent {
 public:
  explicit CRead(CBaseCondition* condition);
  ~CRead() override;

  uint32_t AddColumnOfInterest(const CRVDBCol& columns, int distinct) override;
  uint32_t Execute(int rowLimit) override;
  uint32_t Fetch(IRVDBDataSet** row) override;
  uint32_t GetCount(int* count) override;
  uint32_t ExecuteAndFetch(IRVDBDataSet** row, int statistic) override;
  uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) override;

  // Appends the SELECT text.
  virtual void GetStatement(std::ostream& out, int statistic);
  virtual CDataSet* CreateDataSet();
  void DataSetReleased(CDataSet* row);

  // The statement the rows read from: the one lent by the connection's pool
  // while the read holds it, else its own.
  fb::FbStatement* Statement() const { return borrowed_ ? borrowed_ : statement_.get(); }

  // Executes through the statement the connection keeps prepared for the
  // read's text (its values as parameters) when the condition keeps its
  // values apart and the pool can lend it, else as Execute does; then
  // fetches the first row. The statement goes back with ReturnPooled.
  uint32_t ExecuteAndFetchPooled(IRVDBDataSet** row);
  // Detaches the row handed out (it then reads by its file id) and gives
  // the lent statement back. Call on the thread that executed.
  void ReturnPooled();

 protected:
  // Trigger objects for the kinds 1, 2 and 4, in that order.
  using Triggers = std::array<std::unique_ptr<CReadEventTrigger>, 3>;
  static size_t TriggerIndex(int kind) { return kind == 1 ? 0 : kind == 2 ? 1 : 2; }
  // Drops the created triggers with the statement; a failed attempt leaves
  // them marked as created, so that the next attempt drops them again.
  static void DropTriggers(Triggers& triggers, fb::FbStatement& statement);
  void DetachCurrentRow();
  // Ends the read's own statement and snapshot (before its objects are dropped).
  void ReleaseOwnStatement();
  // Runs `text` on the read's own statement in its (new or renewed) read
  // transaction; the rows are then fetched with Fetch.
  void RunOwnStatement(std::string_view tracePrefix, const std::string& text, fb::TLR lockResolution);
  void AppendFrom(std::ostream& out);
  IRVDBRead* Self() { return this; }

  bool distinct_ = false;
  CBaseCondition* condition_ = nullptr;
  std::unique_ptr<fb::FbTransaction> transaction_;
  std::unique_ptr<fb::FbStatement> statement_;
  Triggers triggers_;

 private:
  void Execute_intern(int statistic);
  // "SELECT [DISTINCT] <columns> FROM " of the read's statements.
  std::string SelectHead(int statistic);
  // The T_Files columns whose change can change a row of the read.
  CRVDBCol WatchedColumns() const;
  void DropDynamicObjects();

  bool ExecutePooled();

  CDataSet* currentRow_ = nullptr;
  fb::FbStatement* borrowed_ = nullptr;
  CReadStatementPool* pool_ = nullptr;
  std::string borrowedText_;
  // "DYN_SEL_%04i" while the read watches.
  std::string dynamicName_;
};

}  // namespace rvdba
