#pragma once
// The common base of everything a HANDLE can stand for. Each area of the
// platform layer (synchronisation, threads, files, change notifications, ...)
// derives its own kinds and registers them in the one HandleTable, so that
// CloseHandle, DuplicateHandle and the wait functions work on all of them.

namespace platform {

class KernelObject {
 public:
  KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  // Runs when the last handle is closed and nobody else holds the object.
  virtual ~KernelObject() = default;
};

}  // namespace platform
