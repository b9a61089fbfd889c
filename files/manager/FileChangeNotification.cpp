#include "files/manager/FileChangeNotification.h"

#include <cstring>
#include <memory>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

HWND MainWindow() {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->GetMainWnd() : nullptr;
  return main ? main->m_hWnd : nullptr;
}

void CopyPath(char (&out)[260], const char* path, bool folder) {
  if (!path) return;
  std::strncpy(out, path, sizeof out - 1);
  const size_t length = std::strlen(out);
  // The backslash still fits: a path of 259 characters loses its last one.
  if (folder && (length == 0 || out[length - 1] != '\\')) out[length < sizeof out - 1 ? length : length - 1] = '\\';
}

std::unique_ptr<FileChangeRecord> MakeRecord(const char* oldPath, const char* newPath, int flags) {
  auto record = std::make_unique<FileChangeRecord>();
  CopyPath(record->oldPath, oldPath, (flags & 4) != 0);
  CopyPath(record->newPath, newPath, (flags & 4) != 0);
  record->flags = flags;
  return record;
}

}  // namespace

void PostFileChangeNotification(const char* oldPath, const char* newPath, int flags) {
  HWND main = MainWindow();
  if (!main) return;
  auto record = MakeRecord(oldPath, newPath, flags);
  if (PostMessage(main, FileChangeMessage, 0, reinterpret_cast<LPARAM>(record.get()))) record.release();
}

void SendFileChangeNotification(const char* oldPath, const char* newPath, int flags) {
  HWND main = MainWindow();
  if (!main) return;
  auto record = MakeRecord(oldPath, newPath, flags);
  // The handler deletes the record.
  SendMessage(main, FileChangeMessage, 0, reinterpret_cast<LPARAM>(record.release()));
}
