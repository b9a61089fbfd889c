/*
 * Builds the warnings about photo edits that could not be written and shows them in a message box.
 * The text functions only compose strings, and Show and the Post functions pass them on, waiting
 * or not. Each text ends with what SystemReasonSuffix gives for the error code.
 */
#include "files/manager/UnsavedEditsNotice.h"

#include <cstdio>

#include "platform/base/CString.h"
#include "app/core/CKestruneApp.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

std::string UnsavedEditsNotice::Text(const std::vector<std::string>& pictures, DWORD error) {
  std::string text;
  for (size_t i = 0; i < pictures.size() && i < kNamed; ++i) {
    // The 80 extra characters cover the fixed words around a path of up to MAX_PATH; snprintf cuts
    // a longer one instead of overrunning the buffer.
    char line[MAX_PATH + 80];
    std::snprintf(line, sizeof line, "The edits of %s could not be written to its edit file.\n", pictures[i].c_str());
    text += line;
  }
  // With 14 pictures, 12 are named and "(and 2 more)" follows. The comparison also keeps the
  // unsigned subtraction from wrapping.
  if (pictures.size() > kNamed) text += "(and " + std::to_string(pictures.size() - kNamed) + " more)\n";
  text += SystemReasonSuffix(error, "\n");
  return text;
}

namespace {

// Shared frame of both single-photo messages, which differ only in `why`.
std::string NotSavedText(const std::string& photo, const char* why, DWORD error) {
  std::string text = photo + " was not saved: " + why + "\n";
  text += SystemReasonSuffix(error, "\n");
  return text;
}

}  // namespace

std::string UnsavedEditsNotice::OriginalNotKeptText(const std::string& photo, DWORD error) {
  return NotSavedText(photo, "no copy of its original could be kept.", error);
}

void UnsavedEditsNotice::PostOriginalNotKept(const std::string& photo, DWORD error) {
  PostInfoMessageBox(OriginalNotKeptText(photo, error).c_str(), 0, MB_OK | MB_ICONWARNING, nullptr, nullptr);
}

std::string UnsavedEditsNotice::PictureNotWrittenText(const std::string& photo, DWORD error) {
  return NotSavedText(photo, "its new picture could not be written.", error);
}

void UnsavedEditsNotice::PostPictureNotWritten(const std::string& photo, DWORD error) {
  PostInfoMessageBox(PictureNotWrittenText(photo, error).c_str(), 0, MB_OK | MB_ICONWARNING, nullptr, nullptr);
}

void UnsavedEditsNotice::Show(const std::vector<std::string>& pictures, DWORD error, CWnd* parent) {
  // An empty list means nothing failed, so no box appears.
  if (pictures.empty()) return;
  InfoMessageBox(Text(pictures, error).c_str(), 0, MB_OK | MB_ICONWARNING, -1, parent, nullptr);
}

void UnsavedEditsNotice::Post(const std::vector<std::string>& pictures, DWORD error) {
  if (pictures.empty()) return;
  PostInfoMessageBox(Text(pictures, error).c_str(), 0, MB_OK | MB_ICONWARNING, nullptr, nullptr);
}
