#pragma once
// Applies a tone table's three channel tables to the effect region's block
// of a frame, or to the whole frame.

#include "platform/base/WinTypes.h"

class CToneTable;
class CVidParam;

void ApplyChannelTables(CToneTable& table, BYTE* frame, int size, int width, int height, const CVidParam* analysis);
