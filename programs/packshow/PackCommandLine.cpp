/*
 * Parses the arguments in one pass into a PackCommand and gives back 0 or the number of the first
 * complaint, which the caller shows through PackString. PackTarget is a later step: it needs the
 * parsed command and the folder cut from its description.
 */
#include "programs/packshow/PackCommandLine.h"

#include "programs/packshow/PackJob.h"
#include "programs/packshow/PackStrings.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"

namespace {

// "/e", "-e", "--e" and the like; a word after the letter is passed over
// ("/mail" is /m). A path that names an existing file is never a switch.
bool IsSwitch(const std::string& item, char* letter) {
  size_t at = 0;
  if (item.rfind("--", 0) == 0) at = 2;
  else if (!item.empty() && (item[0] == '/' || item[0] == '-')) at = 1;
  else return false;
  // A lone "/", "-" or "--" has no letter and is taken as a description.
  if (at >= item.size()) return false;
  for (size_t i = at; i < item.size(); ++i) {
    const char c = item[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  if (item[0] == '/' && GetFileAttributes(platform::ToDrivePath(item).c_str()) != INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  // Only the first letter counts, in either case: "/Mail" gives 'm' and "--exe" gives 'e'.
  char c = item[at];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  *letter = c;
  return true;
}

int ModeOfLetter(char letter) {
  switch (letter) {
    case 'e': return kPackProgram;
    case 's': return kPackScreensaver;
    case 'd': return kPackDesktop;
    case 'k': return kPackCalendar;
    default: return 0;
  }
}

}  // namespace

UINT ParsePackCommandLine(const std::vector<std::string>& arguments, PackCommand* command) {
  if (command == nullptr) return kUsageText;
  *command = PackCommand{};
  bool emptyDescription = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& item = arguments[i];
    char letter = 0;
    if (IsSwitch(item, &letter)) {
      if (letter == 'm') {
        command->mail = true;
        continue;
      }
      const int mode = ModeOfLetter(letter);
      // The next argument is the target even when it looks like a switch: "/e /m" gives the target
      // "/m" and leaves mail off.
      if (mode == 0 || i + 1 >= arguments.size() || arguments[i + 1].empty()) return kUsageText;
      command->mode = mode;
      command->target = arguments[++i];
      continue;
    }
    if (item.empty()) {
      emptyDescription = true;
      continue;
    }
    emptyDescription = false;
    command->description = platform::ToDrivePath(item);
  }
  // An empty argument is an error unless a description follows it: "" then "a.r3v" gets past this
  // test, the reverse order does not.
  if (emptyDescription || command->description.empty()) return kBadFileNameText;
  // The caller cuts the folder off at the last backslash, so there must be one.
  if (command->description.find('\\') == std::string::npos) return kBadFileNameText;
  if (command->mode == 0) return kNoModeText;
  return 0;
}

std::string PackTarget(const PackCommand& command, const std::string& folder) {
  const std::string& given = command.target;
  if (given.find('/') != std::string::npos) return platform::ToDrivePath(platform::ExpandHomeFolder(given));
  if (command.mode == kPackProgram && given.find('\\') == std::string::npos) return folder + "\\" + given;
  return given;
}
