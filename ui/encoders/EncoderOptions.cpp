/*
 * Keeps the one registered context in an atomic pointer, so registration and lookup may run on
 * different threads.
 */
#include "ui/encoders/EncoderOptions.h"

#include <atomic>

namespace {

std::atomic<IEncoderOptionsContext*> g_context{nullptr};

}  // namespace

void SetEncoderOptionsContext(IEncoderOptionsContext* context) { g_context.store(context); }

IEncoderOptionsContext* GetEncoderOptionsContext() { return g_context.load(); }
