#pragma once
// The record's layout lives with the foundation, where the clipboard's
// checks of pasted records read it too.
#include "foundation/records/PlayerFileRecord.h"
