#pragma once
// The record through which all library code reaches its host. The host's
// own entries are copied from the callback table; the notifications the
// engine sends have no receiver on this side and do nothing.

#include <new>
#include <string>

struct TPanoramaCallbacks;

namespace seamjoin {

struct PanoServices {
  void (*NotifyPlaced)(int) = nullptr;
  void (*NotifyPlacedDone)(int) = nullptr;
  void (*Unused2)() = nullptr;
  void (*NotifyLayout)() = nullptr;
  void (*Unused4)() = nullptr;
  int (*ShowMessage)(void* owner, const char* text, const char* caption, int style) = nullptr;
  const char* (*WorkFolder)() = nullptr;
  void (*Notify)(int code) = nullptr;
  void (*ResetProgress)() = nullptr;
  void (*SetStatusText)(const char* text) = nullptr;
  void (*Progress)(int position, int total) = nullptr;
  int (*IsCancelled)() = nullptr;
  void (*NotifyAbort)() = nullptr;

  // Fills the record from the host's table and keeps the work folder text
  // (which the host's table gave), ending in a backslash.
  void Connect(const TPanoramaCallbacks& table, const char* workFolder);
  // The host's entries when they are set; a missing one does nothing.
  void ReportProgress(int position, int total) const;
  bool Cancelled() const;
  void ShowStatus(const char* text) const;
};

PanoServices& Services();

// A block the library needed could not be had. The host hears of it on its
// status line, through the message entry, so that a failed step is never
// mistaken for a silent one; the exception says it was reported already.
class OutOfMemory : public std::bad_alloc {
 public:
  const char* what() const noexcept override;
};
void ReportOutOfMemory();

// Work folder text followed by `name`.
std::string WorkFile(const char* name);

}  // namespace seamjoin
