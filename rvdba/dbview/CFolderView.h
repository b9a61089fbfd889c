#pragma once
// One row per folder of the condition's files: count, newest times (creation
// and last write swapped, as in the grouped view) and total size. Watching
// it also reports every change of a folder row.

#include <memory>
#include <string>

#include "rvdba/dbview/CDBView.h"

namespace rvdba {

class CTrigger;
class IRVDBCondition;

class CFolderView : public CDBView {
 public:
  explicit CFolderView(CBaseCondition* condition);
  ~CFolderView() override;

  uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) override;
  void CreateViewStatement(std::ostream& out) override;
  void GetSelectStatement(std::ostream& out) override;

 private:
  void DropFolderTrigger();

  std::string folderTriggerName_;
  std::string folderTriggerBody_;
  std::unique_ptr<CTrigger> folderTrigger_;
};

uint32_t RVDBCreateFolderView(IRVDBCondition* condition, IRVDBRead** out);

}  // namespace rvdba
