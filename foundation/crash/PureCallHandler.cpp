#include "foundation/crash/PureCallHandler.h"

#include "foundation/crash/CTessoCrashGuard.h"
#include "foundation/crash/CrashRecorder.h"
#include "platform/diag/Exceptions.h"

namespace {

// With the code of a non-continuable exception, this parameter tells the
// report that the fault was a pure virtual call.
constexpr ULONG_PTR kPureCallHandlerPureVirtualMarker = 0xFFF;

__attribute__((noinline)) void OnPureVirtualCall() {
  CONTEXT context{};
  RtlCaptureContext(&context);
  context.ContextFlags = CONTEXT_FULL;
  EXCEPTION_RECORD record{};
  record.ExceptionCode = EXCEPTION_NONCONTINUABLE_EXCEPTION;
  record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
  record.NumberParameters = 1;
  record.ExceptionInformation[0] = kPureCallHandlerPureVirtualMarker;
  // The first frame is this handler; the second, the runtime's hook that
  // called it, is where the fault is placed.
  DWORD64 frames[3] = {};
  const int count = platform::CaptureCallStack(&context, frames, 3);
  record.ExceptionAddress = reinterpret_cast<PVOID>(count > 1 ? frames[1] : context.Rip);
  EXCEPTION_POINTERS pointers{&record, &context};
  RecordException(&pointers);
  GetCrashGuard()->Filter(EXCEPTION_NONCONTINUABLE_EXCEPTION, &pointers);
}

}  // namespace

void InstallPureCallHandler() { _set_purecall_handler(OnPureVirtualCall); }
