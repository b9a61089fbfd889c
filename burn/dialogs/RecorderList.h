#pragma once
// The recorder list of the information dialogs: one entry per recorder of
// the engine, "E: vendor - product" (the name alone for an image drive),
// the lower-case drive letter as item data. The engine keeps its list of
// recorders until the dialog releases it (UnloadSupport) as it closes.

#include "platform/base/WinTypes.h"

class CBurnSupport;
class CWnd;

// FALSE after telling why (no engine, no recorder): the dialog ends.
BOOL FillRecorderList(CWnd& dialog, int comboId, CBurnSupport* support);
