#pragma once
// A read whose query is stored in the database as the view "DYN_VIEW_%04i"
// for the object's life; executions select from the view, so grouping runs
// in the database and change triggers can refer to the view by name. The
// view is dropped on release (a view another attachment holds prepared
// cannot be; the next start removes it).

#include <cstdint>
#include <ostream>
#include <string>

#include "rvdba/read/CRead.h"

namespace rvdba {

// Bodies of a view's change triggers; "<view>" and "<event>" are replaced.
struct CViewTemplates {
  const char* insert;
  const char* del;
  const char* update;
};

class CDBView : public CRead {
 public:
  CDBView(CBaseCondition* condition, const CViewTemplates& templates);
  ~CDBView() override;

  // `rowLimit` has no effect.
  uint32_t Execute(int rowLimit) override;
  uint32_t GetCount(int* count) override;
  uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) override;

  virtual void CreateViewStatement(std::ostream& out);
  virtual void Execute_intern();
  virtual void GetCount_intern(int& count);
  virtual void GetSelectStatement(std::ostream& out);

  // Empty until the view exists.
  const std::string& ViewName() const { return viewName_; }

 protected:
  void DropView();
  Triggers& ViewTriggers() { return triggers_; }
  CBaseCondition* Condition() const { return condition_; }

 private:
  void CreateView();

  std::string viewName_;
  int16_t viewNumber_;
  CViewTemplates templates_;
};

}  // namespace rvdba
