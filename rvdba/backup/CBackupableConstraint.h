#pragma once
// The media files a backup of a kind would take: none of the flag bits 0 to
// 3 set, in an ordinary folder on a fixed disk or a network share that is
// not marked "never back up" (folder flag 4), owned by
// nobody or by the connection's user; limitation 1 leaves out files that
// have a backup copy not itself marked 0x40000, limitation 2 takes only
// files marked 0x80000, any other takes all.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CBackupableConstraint : public CBaseCondition {
 public:
  explicit CBackupableConstraint(int limitation);
  CRVDBCol GetColumns() const override;
};

}  // namespace rvdba
