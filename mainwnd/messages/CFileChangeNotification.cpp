/*
 * Packs a change into a heap record and hands its address to a single registered window through a
 * message parameter. Both reporting functions check the target and build the record alike; they
 * differ in who owns it afterwards. A posted record passes to the receiver, who claims it with
 * TakeFileChangeRecord, while a sent one stays with the sender.
 */
#include "mainwnd/messages/CFileChangeNotification.h"

#include <atomic>
#include <new>

#include "mainwnd/messages/MainWindowMessages.h"
#include "platform/user/User.h"

namespace {

std::atomic<HWND> g_target{nullptr};

void AppendBackslash(std::string& path) {
  // The empty test comes first because back() is undefined on an empty string.
  if (path.empty() || path.back() != '\\') path += '\\';
}

}  // namespace

std::unique_ptr<CFileChangeRecord> CFileChangeRecord::Make(const char* oldPath, const char* newPath, int flags) {
  std::unique_ptr<CFileChangeRecord> record(new (std::nothrow) CFileChangeRecord);
  if (!record) return nullptr;
  if (oldPath) record->oldPath = oldPath;
  if (newPath) record->newPath = newPath;
  if (flags & kFolders) {
    AppendBackslash(record->oldPath);
    AppendBackslash(record->newPath);
  }
  record->flags = flags;
  return record;
}

void SetFileChangeTarget(HWND window) { g_target = window; }
HWND GetFileChangeTarget() { return g_target.load(); }

void PostFileChangeNotification(const char* oldPath, const char* newPath, int flags) {
  const HWND target = g_target.load();
  if (!target || !IsWindow(target)) return;
  std::unique_ptr<CFileChangeRecord> record = CFileChangeRecord::Make(oldPath, newPath, flags);
  if (!record) return;
  // Ownership leaves the unique_ptr only when the post succeeded; if the queue refuses the
  // message, the record is freed here.
  if (PostMessage(target, mainmsg::kFileChanged, 0, reinterpret_cast<LPARAM>(record.get()))) record.release();
}

void SendFileChangeNotification(const char* oldPath, const char* newPath, int flags) {
  const HWND target = g_target.load();
  if (!target || !IsWindow(target)) return;
  std::unique_ptr<CFileChangeRecord> record = CFileChangeRecord::Make(oldPath, newPath, flags);
  if (!record) return;
  // A sent record stays the sender's (wParam 1): a window that went away
  // before it handled the message cannot leak it.
  SendMessage(target, mainmsg::kFileChanged, kSentRecord, reinterpret_cast<LPARAM>(record.get()));
}

std::unique_ptr<CFileChangeRecord> TakeFileChangeRecord(WPARAM wParam, LPARAM lParam) {
  if (wParam == kSentRecord) return nullptr;
  return std::unique_ptr<CFileChangeRecord>(reinterpret_cast<CFileChangeRecord*>(lParam));
}

void DiscardQueuedFileChanges(HWND window) {
  MSG message;
  // The returned unique_ptr is dropped at once, which is what frees each posted record.
  while (PeekMessage(&message, window, mainmsg::kFileChanged, mainmsg::kFileChanged, PM_REMOVE))
    TakeFileChangeRecord(message.wParam, message.lParam);
}
