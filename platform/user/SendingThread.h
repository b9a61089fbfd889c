#pragma once
// The thread that sent the message being handled (SendMessage, also from the
// receiving thread itself); 0 while a posted message is handled. Receivers
// that act only on requests of known windows check it.
#include "platform/base/WinTypes.h"

DWORD GetSendingThreadId();
