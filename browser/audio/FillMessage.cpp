/*
 * Answers jobs that will not run and derives the drive key by which the pool assigns readers to
 * threads.
 */
#include "browser/audio/FillMessage.h"

#include <type_traits>

#include "foundation/paths/RvPath.h"
#include "platform/kernel/Synch.h"

static_assert(std::is_trivially_copyable_v<FillMessage>, "fill messages are copied into the queue byte for byte");

void FailFillJob(const FillMessage& message) {
  if (message.request) message.request->SetState(FillReadRequest::kFailed);
  if (message.outcome) *message.outcome = FillMessage::kOutcomeNotRun;
  // Set last, since the poster may wake and read the state and outcome at once.
  if (message.doneEvent) SetEvent(message.doneEvent);
}

int GetFillDriveKey(const char* path) { return path ? RvOSAL::RvPath(path).GetDriveNumber() : -1; }
