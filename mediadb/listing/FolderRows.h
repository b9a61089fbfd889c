#pragma once
// The one query of a folder listing: the T_Files rows of one folder, with
// the columns the caller needs, read on the calling thread's connection.

#include <functional>

#include "rvdba/frame/CRVDBFlag.h"

class CDatabaseHandler;
namespace rvdba {
class IRVDBDataSet;
}

// The process's database handler while its database is open, else null:
// the listings then answer from the disk alone.
CDatabaseHandler* OpenDatabaseHandler();

// Hands every row of the folder to `take`; stops silently at the first
// failure, keeping what was handed over. False when nothing could be asked.
bool ForEachFolderRow(const char* folder, const rvdba::CRVDBCol& columns,
                      const std::function<void(rvdba::IRVDBDataSet*)>& take);
