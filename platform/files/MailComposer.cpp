/*
 * Builds an argument list for xdg-email and starts it detached, so success means the program was
 * started, not that a message was written or sent.
 */
#include "platform/files/MailComposer.h"

#include "platform/files/PathConversion.h"
#include "platform/base/WinError.h"
#include "platform/kernel/ProcessControl.h"

namespace platform {

bool ComposeMail(const std::string& subject, const std::vector<std::string>& attachments, DWORD& error) {
  ProcessControl::Start start;
  start.program = ProcessControl::FindOnPath("xdg-email");
  if (start.program.empty()) {
    error = ERROR_FILE_NOT_FOUND;
    return false;
  }
  if (!subject.empty()) start.arguments = {"--subject", subject};
  for (const std::string& attachment : attachments) {
    std::string linuxPath = attachment;
    // A leading '/' marks a Linux path, passed on unchanged; one attachment failing to convert
    // stops the whole message before anything starts.
    if (!attachment.empty() && attachment[0] != '/' && !ToLinuxPath(attachment, linuxPath)) {
      error = ERROR_FILE_NOT_FOUND;
      return false;
    }
    start.arguments.push_back("--attach");
    start.arguments.push_back(linuxPath);
  }
  return ProcessControl::StartDetached(start, error);
}

bool CanComposeMail() {
  static const bool found = !ProcessControl::FindOnPath("xdg-email").empty();
  return found;
}

}  // namespace platform
