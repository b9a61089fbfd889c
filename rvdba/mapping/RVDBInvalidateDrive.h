#pragma once
// Tells the database layer that the medium or network mapping of a drive
// changed (null: of every drive).

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace rvdba {

uint32_t RVDBInvalidateDrive(LPCSTR path);

}  // namespace rvdba
