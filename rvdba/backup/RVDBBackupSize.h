#pragma once
// What a backup of media files of a limitation (see CBackupableConstraint)
// would take: the list for the backup dialog and the total size in advance.
// Both take exactly the same files, so that a disc backup is never sized too
// small; the size of limitations 0 and 2 counts only files never backed up
// or changed since their last backup.

#include <cstdint>

namespace rvdba {

class IRVDBCondition;
class IRVDBRead;

// A read of the backupable files, narrowed by `further` when given: 0,
// RVDB_E_OUTOFMEMORY, or the code of the read's creation.
uint32_t RVDBCreateBackupableRead(IRVDBRead** out, int limitation, IRVDBCondition* further);
// The sum of their sizes into `size`, left alone when no file counts: 0,
// RVDB_E_INVALIDARG for a limitation other than 0 to 2, or the scope's code.
uint32_t RVDBGetNeededBackupSize(int64_t* size, int limitation, IRVDBCondition* further);
// The same without the retry scope; throws.
void GetNeededBackupSize_intern(int64_t* size, int limitation, IRVDBCondition* further);

}  // namespace rvdba
