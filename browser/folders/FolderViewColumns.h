#pragma once
// The columns a folder row reads from the database's folders grouped by
// type; every view the folder list makes asks for exactly these.

#include "rvdba/frame/CRVDBFlag.h"

const rvdba::CRVDBCol& FolderViewColumns();
