/*
 * Holds the one process-wide record of host entries and the work folder text. Connect fills both;
 * before that the entries are null, and the wrappers treat a null entry as nothing to do or not
 * cancelled. WorkFile builds paths from the stored text, so it too depends on Connect having run.
 */
#include "libs/seamjoin/PanoServices.h"

#include "libs/seamjoin/PanoCallbacks.h"

namespace seamjoin {
namespace {

std::string& WorkFolderText() {
  static std::string text;
  return text;
}

void NoNotice(int) {}
void NoEffect() {}
constexpr const char* kOutOfMemoryText = "Out of memory!";
constexpr int kErrorIcon = 16;

// No window to show a message box in: the text goes to the host's status
// line, and the answer is the one a dismissed box gives.
int MessageToStatus(void*, const char* text, const char*, int) {
  if (text && *text) Services().ShowStatus(text);
  return 0;
}
// The pointer refers to the stored text, so it does not outlive the next Connect.
const char* StoredWorkFolder() { return WorkFolderText().c_str(); }

}  // namespace

PanoServices& Services() {
  static PanoServices services;
  return services;
}

void PanoServices::Connect(const TPanoramaCallbacks& table, const char* workFolder) {
  NotifyPlaced = NoNotice;
  NotifyPlacedDone = NoNotice;
  Unused2 = NoEffect;
  NotifyLayout = NoEffect;
  Unused4 = NoEffect;
  ShowMessage = MessageToStatus;
  WorkFolder = StoredWorkFolder;
  Notify = table.Notify;
  ResetProgress = table.ResetProgress;
  SetStatusText = table.SetStatusText;
  Progress = table.Progress;
  IsCancelled = table.IsCancelled;
  NotifyAbort = NoEffect;

  WorkFolderText() = workFolder ? workFolder : "";
  // WorkFile joins without a separator, so the text must end in one: "C:\tmp" becomes "C:\tmp\",
  // and an empty text becomes a lone backslash.
  if (WorkFolderText().empty() || WorkFolderText().back() != '\\') WorkFolderText() += '\\';
}

void PanoServices::ReportProgress(int position, int total) const {
  if (Progress) Progress(position, total);
}

bool PanoServices::Cancelled() const { return IsCancelled && IsCancelled() != 0; }

void PanoServices::ShowStatus(const char* text) const {
  if (SetStatusText) SetStatusText(text);
}

const char* OutOfMemory::what() const noexcept { return kOutOfMemoryText; }

void ReportOutOfMemory() {
  // Before Connect there is no message entry, and the report is dropped.
  if (Services().ShowMessage) Services().ShowMessage(nullptr, kOutOfMemoryText, nullptr, kErrorIcon);
}

std::string WorkFile(const char* name) { return WorkFolderText() + name; }

}  // namespace seamjoin
