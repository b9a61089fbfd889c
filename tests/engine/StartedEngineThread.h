#pragma once
// The program's rendering thread started and answered as the main window
// answers it, for tests whose pictures bake their edits through the
// effects of the running engine.

#include <gtest/gtest.h>

#include "engine/thread/CVideoEngineThread.h"
#include "platform/kernel/Kernel.h"

// Starts `thread` and gives it the main window's handshake; a fatal test
// failure when either does not happen within ten seconds.
inline void StartEngineThread(CVideoEngineThread& thread) {
  ASSERT_TRUE(thread.Start());
  ASSERT_TRUE(thread.WaitUntilReady(10000));
  HANDLE answered = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  PostThreadMessage(thread.GetThreadId(), CVideoEngineThread::kHandshakeMessage, reinterpret_cast<WPARAM>(answered), 0);
  const DWORD waited = WaitForSingleObject(answered, 10000);
  CloseHandle(answered);
  ASSERT_EQ(waited, WAIT_OBJECT_0);
}
