#pragma once
// One job on an asynchronous worker's queue; it holds a reference on the job.

#include "foundation/threads/CAsyncWorking.h"

struct TAWTMessage {
  TAWTMessage() = default;
  TAWTMessage(WORD priority, LONG value, CAsyncWorking* job);
  TAWTMessage(const TAWTMessage& other);
  TAWTMessage(TAWTMessage&& other) noexcept;
  TAWTMessage& operator=(TAWTMessage other) noexcept;
  ~TAWTMessage();

  // Greater priority first.
  bool operator<(const TAWTMessage& other) const { return priority < other.priority; }

  WORD priority = 0;
  LONG value = 0;
  CAsyncWorking* job = nullptr;
};
