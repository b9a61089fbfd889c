#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <cxxabi.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/base/WinError.h"
#include "platform/diag/Exceptions.h"
#include "platform/diag/SignalSafe.h"
#include "platform/kernel/Synch.h"

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Room for the report writer, the symbol lookup and a sanitizer's frames.
constexpr std::size_t kAltStackSize = 256 * 1024;
constexpr int kMaxVectored = 16;
constexpr int kMaxFrames = 64;

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_unhandledFilter{nullptr};
std::atomic<_purecall_handler> g_purecallHandler{nullptr};
std::atomic<unsigned> g_faultDeadline{0};
std::mutex g_vectoredMutex;
std::atomic<PVECTORED_EXCEPTION_HANDLER> g_vectored[kMaxVectored];
std::once_flag g_installed;

thread_local platform::ThreadFaultFilter t_filter = nullptr;
thread_local void* t_filterOwner = nullptr;
thread_local const CONTEXT* t_faultContext = nullptr;
thread_local DWORD64 t_faultFrames[kMaxFrames];
thread_local int t_faultFrameCount = 0;
thread_local bool t_hasAltStack = false;

void* MapAltStack() {
  void* stack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return stack == MAP_FAILED ? nullptr : stack;
}

bool UseAltStack(void* stack) {
  stack_t alt{};
  alt.ss_sp = stack;
  alt.ss_size = kAltStackSize;
  return sigaltstack(&alt, nullptr) == 0;
}

DWORD CodeForSignal(int signal, int code) {
  switch (signal) {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL: return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
      }
    default: return STATUS_FATAL_APP_EXIT;
  }
}

void FillContext(const ucontext_t* uc, CONTEXT& context) {
  context.ContextFlags = CONTEXT_FULL;
#if defined(__x86_64__)
  const greg_t* r = uc->uc_mcontext.gregs;
  context.Rax = r[REG_RAX];
  context.Rbx = r[REG_RBX];
  context.Rcx = r[REG_RCX];
  context.Rdx = r[REG_RDX];
  context.Rsi = r[REG_RSI];
  context.Rdi = r[REG_RDI];
  context.Rbp = r[REG_RBP];
  context.Rsp = r[REG_RSP];
  context.R8 = r[REG_R8];
  context.R9 = r[REG_R9];
  context.R10 = r[REG_R10];
  context.R11 = r[REG_R11];
  context.R12 = r[REG_R12];
  context.R13 = r[REG_R13];
  context.R14 = r[REG_R14];
  context.R15 = r[REG_R15];
  context.Rip = r[REG_RIP];
  context.EFlags = static_cast<DWORD>(r[REG_EFL]);
#elif defined(__aarch64__)
  context.Rip = uc->uc_mcontext.pc;
  context.Rsp = uc->uc_mcontext.sp;
  context.Rbp = uc->uc_mcontext.regs[29];
#else
  (void)uc;
#endif
}

// The stack as seen from inside the handler runs through the handler's own
// frames and the signal trampoline first; the fault's stack starts at the
// faulting instruction.
void CaptureFaultStack(DWORD64 faultAddress) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  int start = 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<DWORD64>(frames[i]) == faultAddress) {
      start = i;
      break;
    }
  }
  t_faultFrameCount = 0;
  for (int i = start; i < count; ++i) t_faultFrames[t_faultFrameCount++] = reinterpret_cast<DWORD64>(frames[i]);
}

void Dispatch(DWORD code, EXCEPTION_RECORD& record, CONTEXT& context) {
  EXCEPTION_POINTERS pointers{&record, &context};
  t_faultContext = &context;
  for (auto& slot : g_vectored) {
    if (auto handler = slot.load()) handler(&pointers);
  }
  LONG answer = EXCEPTION_CONTINUE_SEARCH;
  if (t_filter) answer = t_filter(t_filterOwner, code, &pointers);
  if (answer != EXCEPTION_EXECUTE_HANDLER) {
    if (auto filter = g_unhandledFilter.load()) filter(&pointers);
  }
  t_faultContext = nullptr;
}

void ArmFaultDeadline() {
  if (const unsigned seconds = g_faultDeadline.load()) platform::signal_safe::ArmAlarm(seconds);
}

void OnFaultSignal(int signal, siginfo_t* info, void* ucontext) {
  ArmFaultDeadline();
  EXCEPTION_RECORD record{};
  CONTEXT context{};
  FillContext(static_cast<const ucontext_t*>(ucontext), context);
  record.ExceptionCode = CodeForSignal(signal, info->si_code);
  record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
  record.ExceptionAddress = reinterpret_cast<PVOID>(context.Rip);
  if (signal == SIGSEGV || signal == SIGBUS) {
    record.NumberParameters = 2;
    record.ExceptionInformation[0] = 0;
    record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(info->si_addr);
  }
  CaptureFaultStack(context.Rip);
  Dispatch(record.ExceptionCode, record, context);
  // The faulted code cannot go on: the signal's own action ends the process
  // (a synchronous fault recurs when the handler returns).
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  if (signal == SIGABRT || info->si_code <= 0) raise(signal);
}

// The terminal is told what nobody caught, with the frames of the throw
// (the stack is not unwound when no handler is found): the crash report can
// name the code but not the exception.
void TellUncaught(void* const* frames, int count) {
  const std::string what = platform::DescribeCurrentException();
  if (what.empty()) return;
  std::fprintf(stderr, "lumira: ended by an exception nobody caught: %s\n", what.c_str());
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

[[noreturn]] void OnTerminate() {
  ArmFaultDeadline();
  EXCEPTION_RECORD record{};
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  context.Rip = reinterpret_cast<DWORD64>(__builtin_return_address(0));
  context.Rbp = reinterpret_cast<DWORD64>(__builtin_frame_address(0));
  context.Rsp = context.Rbp;
  record.ExceptionCode = STATUS_UNHANDLED_CXX_EXCEPTION;
  record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
  record.ExceptionAddress = reinterpret_cast<PVOID>(context.Rip);
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  t_faultFrameCount = 0;
  for (int i = 1; i < count; ++i) t_faultFrames[t_faultFrameCount++] = reinterpret_cast<DWORD64>(frames[i]);
  TellUncaught(frames + 1, count - 1);
  Dispatch(record.ExceptionCode, record, context);
  // Already reported: the abort that follows is not a second fault.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGABRT, &plain, nullptr);
  std::abort();
}

std::atomic<bool> g_handlersInstalled{false};

void InstallFaultAction(int signal) {
  struct sigaction action {};
  action.sa_sigaction = OnFaultSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void InstallFaultActions() {
  for (int signal : kFaultSignals) InstallFaultAction(signal);
}

bool IsFaultSignal(int signal) {
  for (int fault : kFaultSignals)
    if (fault == signal) return true;
  return false;
}

void InstallOnce() {
  std::call_once(g_installed, [] {
    // backtrace loads the unwinder on first use, which must not happen
    // inside a signal handler.
    void* warm[2];
    backtrace(warm, 2);
    InstallFaultActions();
    std::set_terminate(OnTerminate);
    g_handlersInstalled = true;
  });
  if (!t_hasAltStack) {
    // The installing thread (usually the main thread) keeps its stack for
    // the life of the process.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) {
      t_hasAltStack = true;
    } else if (void* stack = MapAltStack()) {
      t_hasAltStack = UseAltStack(stack);
    }
  }
}

}  // namespace

// Firebird's embedded engine catches SIGSEGV for a moment around some of
// its work with sigset and then sets it back to the default action, not to
// the handler it found: every fault after the database opened would end the
// program unreported. Its "back to the default" gives the signal back to
// the program's handler instead; any other disposition is set as asked.
extern "C" sighandler_t sigset(int signal, sighandler_t disposition) {
  using Sigset = sighandler_t (*)(int, sighandler_t);
  static const Sigset next = reinterpret_cast<Sigset>(dlsym(RTLD_NEXT, "sigset"));
  if (disposition == SIG_DFL && IsFaultSignal(signal) && g_handlersInstalled) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    InstallFaultAction(signal);
    return (old.sa_flags & SA_SIGINFO) ? SIG_DFL : old.sa_handler;
  }
  if (!next) {
    errno = ENOSYS;
    return SIG_ERR;
  }
  return next(signal, disposition);
}

// Replaces the runtime's own hook, so that the program's handler sees the
// call while the caller's frames are still on the stack.
extern "C" void __cxa_pure_virtual() {
  if (_purecall_handler handler = g_purecallHandler.load()) handler();
  static const char kText[] = "pure virtual method called\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
  std::terminate();
}

_purecall_handler _set_purecall_handler(_purecall_handler handler) { return g_purecallHandler.exchange(handler); }

_purecall_handler _get_purecall_handler() { return g_purecallHandler.load(); }

__attribute__((noinline)) void RtlCaptureContext(CONTEXT* context) {
  if (!context) return;
  *context = CONTEXT{};
  ucontext_t here;
  if (getcontext(&here) == 0) FillContext(&here, *context);
  // getcontext saw this function's frame; the caller's is the one asked for.
  context->ContextFlags = CONTEXT_FULL;
  context->Rip = reinterpret_cast<DWORD64>(__builtin_return_address(0));
#if defined(__x86_64__)
  // Asking for the frame address gives this function a frame: the caller's
  // frame pointer is saved at its base, the return address above it, and
  // the caller's stack resumes past both.
  void* const* frame = static_cast<void* const*>(__builtin_frame_address(0));
  context->Rbp = reinterpret_cast<DWORD64>(frame[0]);
  context->Rsp = reinterpret_cast<DWORD64>(frame + 2);
#endif
}

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  InstallOnce();
  return g_unhandledFilter.exchange(filter);
}

PVOID AddVectoredExceptionHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler) {
  if (!handler) return nullptr;
  InstallOnce();
  std::lock_guard<std::mutex> lock(g_vectoredMutex);
  int freeSlot = -1;
  for (int i = 0; i < kMaxVectored; ++i) {
    if (!g_vectored[i].load()) {
      freeSlot = i;
      break;
    }
  }
  if (freeSlot < 0) return nullptr;
  if (first) {
    for (int i = freeSlot; i > 0; --i) g_vectored[i].store(g_vectored[i - 1].load());
    freeSlot = 0;
  }
  g_vectored[freeSlot].store(handler);
  return reinterpret_cast<PVOID>(handler);
}

ULONG RemoveVectoredExceptionHandler(PVOID handle) {
  std::lock_guard<std::mutex> lock(g_vectoredMutex);
  for (int i = 0; i < kMaxVectored; ++i) {
    if (reinterpret_cast<PVOID>(g_vectored[i].load()) == handle) {
      for (int j = i; j + 1 < kMaxVectored; ++j) g_vectored[j].store(g_vectored[j + 1].load());
      g_vectored[kMaxVectored - 1].store(nullptr);
      return 1;
    }
  }
  return 0;
}

BOOL ReadProcessMemory(HANDLE process, LPCVOID address, LPVOID buffer, SIZE_T size, SIZE_T* bytesRead) {
  if (bytesRead) *bytesRead = 0;
  if (process != GetCurrentProcess() || (!buffer && size)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The kernel checks the source range and reports what it could copy,
  // where touching it directly would fault.
  iovec local{buffer, size};
  iovec remote{const_cast<void*>(address), size};
  const ssize_t copied = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  if (copied < 0 || static_cast<SIZE_T>(copied) != size) {
    if (bytesRead && copied > 0) *bytesRead = static_cast<SIZE_T>(copied);
    SetLastError(ERROR_PARTIAL_COPY);
    return FALSE;
  }
  if (bytesRead) *bytesRead = size;
  return TRUE;
}

namespace platform {

void SetFaultDeadline(unsigned seconds) { g_faultDeadline = seconds; }

void SetThreadFaultFilter(ThreadFaultFilter filter, void* owner) {
  t_filter = filter;
  t_filterOwner = owner;
}

AltSignalStack::AltSignalStack() {
  if (t_hasAltStack) return;
  stack_ = MapAltStack();
  if (stack_ && UseAltStack(stack_)) {
    t_hasAltStack = true;
  } else if (stack_) {
    munmap(stack_, kAltStackSize);
    stack_ = nullptr;
  }
}

AltSignalStack::~AltSignalStack() {
  if (!stack_) return;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
  munmap(stack_, kAltStackSize);
  t_hasAltStack = false;
}

__attribute__((noinline)) int CaptureCallStack(const CONTEXT* context, DWORD64* frames, int count) {
  if (!frames || count <= 0) return 0;
  if (context && context == t_faultContext) {
    const int n = t_faultFrameCount < count ? t_faultFrameCount : count;
    for (int i = 0; i < n; ++i) frames[i] = t_faultFrames[i];
    return n;
  }
  // The caller's frame is found by its return address, whatever frames a
  // sanitizer's interception of backtrace adds in front.
  void* raw[kMaxFrames + 4];
  const int got = backtrace(raw, kMaxFrames + 4);
  void* const caller = __builtin_return_address(0);
  int start = 0;
  while (start < got && raw[start] != caller) ++start;
  if (start == got) start = 1;
  int n = 0;
  for (int i = start; i < got && n < count; ++i) frames[n++] = reinterpret_cast<DWORD64>(raw[i]);
  return n;
}

LPCSTR FaultCodeText(DWORD code) {
  switch (code) {
    case STATUS_FATAL_APP_EXIT: return "PROGRAM_ABORTED";
    case STATUS_UNHANDLED_CXX_EXCEPTION: return "UNHANDLED_CXX_EXCEPTION";
    default: return nullptr;
  }
}

std::string DescribeCurrentException() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return {};
  std::string type = "an exception of unknown type";
  if (const std::type_info* info = abi::__cxa_current_exception_type()) {
    int status = 0;
    char* readable = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
    type = status == 0 && readable ? readable : info->name();
    std::free(readable);
  }
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    if (*error.what()) return type + ": " + error.what();
  } catch (...) {
  }
  return type;
}

}  // namespace platform
