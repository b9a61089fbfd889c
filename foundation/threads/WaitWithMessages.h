#pragma once
// Waiting for a worker to end without stopping the waiting thread's own
// messages: a worker may send to one of its windows and wait for the answer
// while the thread waits for the worker. Messages that arrive meanwhile are
// dispatched when their window still exists; messages without a window and
// the stop marker (WM_USER with 0xBABE) are dropped. A quit request is
// posted again once the wait is over, so that the message loop still ends.

#include "platform/base/WinTypes.h"

constexpr WPARAM kDroppedWhileStopping = 0xBABE;

// WAIT_OBJECT_0 when the object was signalled, WAIT_ABANDONED when it was
// abandoned, WAIT_FAILED for a handle that cannot be waited on.
DWORD WaitKeepingMessagesMoving(HANDLE object);

// Waits for `object`, running the thread's sent, posted, timer and paint
// messages meanwhile, while keys and clicks stay queued for the thread's own
// loop: dispatched here they would pass by its shortcuts and its dialogs'
// key handling, and a key pressed while a film's thread started was lost.
// The same results as WaitKeepingMessagesMoving; nothing is dropped: a
// thread timer's WM_TIMER runs its procedure (a slideshow's next step).
DWORD WaitLeavingInputQueued(HANDLE object);
