/*
 * Hands path changes to the main window as heap records whose pointer travels in the message's
 * lParam. Posting and sending share the window look-up and the record building; they differ in
 * when the record changes owner. Without a live window or memory for the record, the change is
 * dropped silently.
 */
#include "files/manager/FileChangeNotification.h"

#include <atomic>
#include <new>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

std::atomic<HWND> g_target{nullptr};

HWND MainWindow() {
  if (const HWND target = g_target.load()) return target;
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->GetMainWnd() : nullptr;
  return main ? main->m_hWnd : nullptr;
}

void AppendBackslash(std::string& path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
}

std::unique_ptr<FileChangeRecord> MakeRecord(const char* oldPath, const char* newPath, int flags) {
  std::unique_ptr<FileChangeRecord> record(new (std::nothrow) FileChangeRecord);
  if (!record) return nullptr;
  if (oldPath) record->oldPath = oldPath;
  if (newPath) record->newPath = newPath;
  // "C:\A" becomes "C:\A\", while an empty path stays empty and so still means created or removed.
  if (flags & FileChangeRecord::kFolders) {
    AppendBackslash(record->oldPath);
    AppendBackslash(record->newPath);
  }
  record->flags = flags;
  return record;
}

}  // namespace

void SetFileChangeTarget(HWND window) { g_target = window; }

void PostFileChangeNotification(const char* oldPath, const char* newPath, int flags) {
  HWND main = MainWindow();
  if (!main || !IsWindow(main)) return;
  auto record = MakeRecord(oldPath, newPath, flags);
  if (!record) return;
  // The record is given up only once the message is queued; if posting fails, the unique_ptr still
  // frees it.
  if (PostMessage(main, FileChangeMessage, 0, reinterpret_cast<LPARAM>(record.get()))) record.release();
}

void SendFileChangeNotification(const char* oldPath, const char* newPath, int flags) {
  HWND main = MainWindow();
  if (!main || !IsWindow(main)) return;
  auto record = MakeRecord(oldPath, newPath, flags);
  if (!record) return;
  // The handler deletes the record.
  SendMessage(main, FileChangeMessage, 0, reinterpret_cast<LPARAM>(record.release()));
}

// PeekMessage sees only windows of the calling thread, so this must run on the thread that owns
// the window.
void DiscardQueuedFileChanges(HWND window) {
  MSG message;
  while (PeekMessage(&message, window, FileChangeMessage, FileChangeMessage, PM_REMOVE))
    delete reinterpret_cast<FileChangeRecord*>(message.lParam);
}
