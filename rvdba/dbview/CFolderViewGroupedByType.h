#pragma once
// The browser's folder list: one row per folder and media type with the
// count, newest times and total size of its files, grouped by the SELECT
// itself (no stored view).

#include "rvdba/read/CRead.h"

namespace rvdba {

class IRVDBCondition;

class CFolderViewGroupedByType : public CRead {
 public:
  explicit CFolderViewGroupedByType(CBaseCondition* condition);

  // Throws CIBPPExtensionException (RVDB_E_FAIL) for a column that has no
  // folder-level form; the statistic and the distinct flag have no effect.
  void GetStatement(std::ostream& out, int statistic) override;
};

uint32_t RVDBCreateFolderViewGroupedByType(IRVDBCondition* condition, IRVDBRead** out);

}  // namespace rvdba
