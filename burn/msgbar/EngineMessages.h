#pragma once
// The disc-writing engine's texts: string resources whose %1 to %9 are
// filled from arguments.

#include "platform/base/WinTypes.h"

// Loads `count` consecutive string resources from `stringId`, one after the
// other, fills %1 to %9 from `arguments` (`argumentCount` of them; a
// placeholder without argument becomes empty) and copies at most size - 1
// characters and a zero into `buffer`. The length copied; 0 (an empty
// buffer) when nothing loads.
int LoadEngineMessage(LPSTR buffer, int size, UINT stringId, int count, const LPCSTR* arguments, int argumentCount);

// 8006: "CreateDialog() failed in MsgBarCreate()".
constexpr UINT kMsgBarCreateFailedMessage = 8006;
