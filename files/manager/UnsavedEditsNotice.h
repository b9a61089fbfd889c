#pragma once
// The message that the edits of photos could not be written to their edit
// files (a full disk, a folder that cannot be written): each photo named
// (the first dozen; the rest counted), then the system's reason. A photo
// whose edits were not kept must never look as if they were. One text for
// every writer of edit files, so the user meets one wording.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CWnd;

class UnsavedEditsNotice {
 public:
  // Photos named in one message; the rest are counted.
  static constexpr size_t kNamed = 12;

  // The text for `pictures` (drive paths) and the error the write left
  // (0: none known).
  static std::string Text(const std::vector<std::string>& pictures, DWORD error);
  // The message, waiting for OK (on the GUI thread the box runs; another
  // thread waits for the main window's answer).
  static void Show(const std::vector<std::string>& pictures, DWORD error, CWnd* parent);
  // The message without waiting, for writers that hold locks the window's
  // thread may need (the working image, the engine).
  static void Post(const std::vector<std::string>& pictures, DWORD error);

  // A save of a photo's edits into the photo itself that wrote nothing:
  // the photo stays as it was, its edits beside it. Either no copy of its
  // original could be kept, or the new picture could not be written.
  // Posted, as Post.
  static std::string OriginalNotKeptText(const std::string& photo, DWORD error);
  static void PostOriginalNotKept(const std::string& photo, DWORD error);
  static std::string PictureNotWrittenText(const std::string& photo, DWORD error);
  static void PostPictureNotWritten(const std::string& photo, DWORD error);
};
