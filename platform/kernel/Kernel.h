#pragma once
// The kernel functions in one include: synchronisation, handles and waits,
// time, threads and their message queues, errors, global memory blocks,
// the process heap, committed pages and modules.

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/base/WinError.h"
#include "platform/kernel/CCriticalSection.h"
#include "platform/kernel/CMutex.h"
#include "platform/kernel/CSingleLock.h"
#include "platform/kernel/Environment.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/HeapMemory.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
