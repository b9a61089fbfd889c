/*
 * Turns the outcome of a video file check into message boxes. An error is mapped to a string id, 0
 * meaning no failure, and that id decides whether a box appears. The path check builds on this: it
 * probes the file with a plain open before the video reader examines it.
 */
#include "video/avi/AviErrors.h"

#include "app/route/IMessageBoxRoute.h"
#include "platform/base/CString.h"
#include "platform/files/Files.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/user/User.h"

UINT GetAviErrorStringId(const platform::VideoFileCheck& check) {
  switch (check.error) {
    case platform::VideoFileError::kNone:
      return 0;
    case platform::VideoFileError::kBadFormat:
      return avi_errors::kBadFormat;
    case platform::VideoFileError::kNoMemory:
      return avi_errors::kNoMemory;
    case platform::VideoFileError::kReadError:
      return avi_errors::kReadError;
    case platform::VideoFileError::kOpenError:
      return avi_errors::kOpenError;
    case platform::VideoFileError::kOther:
      break;
  }
  return avi_errors::kUnknown;
}

void ShowAviMessage(UINT id) {
  CString text;
  // A missing string still gives a box, showing the bare number, such as "12093".
  if (!text.LoadString(id)) text.Format("%u", id);
  ShowRoutedMessageBox(text, MB_OK);
}

UINT ShowAviError(const platform::VideoFileCheck& check) {
  const UINT id = GetAviErrorStringId(check);
  if (id == 0) return 0;
  ShowAviMessage(id);
  if (check.error == platform::VideoFileError::kOther && !check.text.empty())
    ShowRoutedMessageBox(check.text.c_str(), MB_OK);
  return id;
}

int CheckAviFile(const char* path) {
  if (!path) return -1;
  // Readable at all, and no one writing it.
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || !file) return -1;
  // The handle was only a probe; the reader opens the file again by its path.
  CloseHandle(file);
  const platform::VideoFileCheck check = platform::VideoFrameReader::CheckFile(path);
  ShowAviError(check);
  // Depends on opening alone, so an opened file with a reported error still gives 1.
  return check.opened ? 1 : 0;
}
