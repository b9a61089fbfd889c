/*
 * Keeps the host's callbacks and work folder for the whole library. Connect copies the callbacks
 * and puts functions that do nothing in several other slots. The wrappers test the optional host
 * callbacks for null, so callers need not.
 */
#include "seamjoin/PanoServices.h"

#include "seamjoin/PanoCallbacks.h"

namespace seamjoin {
namespace {

std::string& WorkFolderText() {
  static std::string text;
  return text;
}

void NoNotice(int) {}
void NoEffect() {}
int NoMessage(void*, const char*, const char*, int) { return 0; }
const char* StoredWorkFolder() { return WorkFolderText().c_str(); }

}  // namespace

PanoServices& Services() {
  static PanoServices services;
  return services;
}

void PanoServices::Connect(const TPanoramaCallbacks& table) {
  NotifyPlaced = NoNotice;
  NotifyPlacedDone = NoNotice;
  Unused2 = NoEffect;
  NotifyLayout = NoEffect;
  Unused4 = NoEffect;
  ShowMessage = NoMessage;
  WorkFolder = StoredWorkFolder;
  Notify = table.Notify;
  ResetProgress = table.ResetProgress;
  SetStatusText = table.SetStatusText;
  Progress = table.Progress;
  IsCancelled = table.IsCancelled;
  NotifyAbort = NoEffect;

  // The folder is asked for once and copied, so a later change on the host's side has no effect
  // until the next Connect.
  const char* folder = table.GetWorkFolder ? table.GetWorkFolder() : nullptr;
  WorkFolderText() = folder ? folder : "";
  if (WorkFolderText().empty() || WorkFolderText().back() != '\\') WorkFolderText() += '\\';
}

void PanoServices::ReportProgress(int position, int total) const {
  if (Progress) Progress(position, total);
}

bool PanoServices::Cancelled() const { return IsCancelled && IsCancelled() != 0; }

void PanoServices::ShowStatus(const char* text) const {
  if (SetStatusText) SetStatusText(text);
}

std::string WorkFile(const char* name) { return WorkFolderText() + name; }

}  // namespace seamjoin
