#pragma once
// The read statement: one transaction and one statement for its whole life,
// reused by every execution (only the text is prepared again). The row it
// handed out last reads from the statement until the next Fetch detaches it.

#include <memory>
#include <ostream>

#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/schema/CColCollection.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CBaseCondition;
class CDataSet;

class CRead : public CRVDBObject<IRVDBRead>, public CColCollection {
 public:
  explicit CRead(CBaseCondition* condition);
  ~CRead() override;

  uint32_t AddColumnOfInterest(const CRVDBCol& columns, int distinct) override;
  uint32_t Execute(int rowLimit) override;
  uint32_t Fetch(IRVDBDataSet** row) override;
  uint32_t GetCount(int* count) override;
  uint32_t ExecuteAndFetch(IRVDBDataSet** row, int statistic) override;

  // Appends the SELECT text.
  virtual void GetStatement(std::ostream& out, int statistic);
  virtual CDataSet* CreateDataSet();
  void DataSetReleased(CDataSet* row);

  fb::FbStatement* Statement() const { return statement_.get(); }

 private:
  void Execute_intern(int statistic);
  void AppendFrom(std::ostream& out);
  void DetachCurrentRow();

  bool distinct_ = false;
  CBaseCondition* condition_ = nullptr;
  CDataSet* currentRow_ = nullptr;
  std::unique_ptr<fb::FbTransaction> transaction_;
  std::unique_ptr<fb::FbStatement> statement_;
};

}  // namespace rvdba
