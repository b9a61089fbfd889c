/*
 * Pairs each non-null job pointer with one reference: copies add one, a move takes it over and
 * leaves null, the destructor releases it.
 */
#include "foundation/threads/TAWTMessage.h"

#include <utility>

TAWTMessage::TAWTMessage(WORD priority_, LONG value_, CAsyncWorking* job_)
    : priority(priority_), value(value_), job(job_) {
  if (job) job->AddRef();
}

TAWTMessage::TAWTMessage(const TAWTMessage& other) : priority(other.priority), value(other.value), job(other.job) {
  if (job) job->AddRef();
}

TAWTMessage::TAWTMessage(TAWTMessage&& other) noexcept
    : priority(other.priority), value(other.value), job(std::exchange(other.job, nullptr)) {}

// The by-value parameter carries the old job away after the swap and releases it.
TAWTMessage& TAWTMessage::operator=(TAWTMessage other) noexcept {
  priority = other.priority;
  value = other.value;
  std::swap(job, other.job);
  return *this;
}

TAWTMessage::~TAWTMessage() {
  if (job) job->Release();
}
