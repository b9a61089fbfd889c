/*
 * Makes a finished screensaver known to the screensaver programs found on the PATH.
 * FindSaverDaemons looks for them, and RegisterScreensaver takes its answer and serves each one
 * separately: XScreenSaver by an edit of the user's settings text, MATE by a desktop entry of its
 * own. Each attempt adds one sentence for the user to either the registered or the refused list,
 * so one can fail while the other succeeds. The text edit itself touches no file.
 */
#include "programs/packshow/ScreensaverRegistration.h"

#include "programs/packshow/CreateSlideshowDialog.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/kernel/Synch.h"

namespace {

// Far above any list a user keeps; a larger file is not edited.
constexpr DWORD kMaxSettingsSize = 4 << 20;

bool EndsWithContinuation(const std::string& line) { return !line.empty() && line.back() == '\\'; }

// Lines without their '\n'; `ends` tells which had one.
std::vector<std::string> SplitLines(const std::string& text, std::vector<bool>& ends) {
  // A final newline makes no extra empty line: "a\nb\n" gives two lines that both had an end,
  // "a\nb" gives two of which the last had none.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    ends.push_back(end != std::string::npos);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Blanks before the word are allowed, but the colon must follow it directly.
bool IsProgramsLine(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, 9, "programs:") == 0;
}

// The quotes keep a path with spaces in one piece for the shell. The same text serves to find an
// existing entry, so a change here would make old entries go unrecognised.
std::string QuotedCommand(const std::string& linuxPath) { return "'" + linuxPath + "' -root"; }

bool ReadSmallFile(const std::string& linuxPath, std::string& text) {
  HANDLE file = CreateFile(platform::ToDrivePath(linuxPath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  // A size above 32 bits shows in `high`; without that test its low half could pass for a small
  // file.
  bool read = high == 0 && size != INVALID_FILE_SIZE && size <= kMaxSettingsSize;
  if (read) {
    text.assign(size, '\0');
    DWORD got = 0;
    // A short read counts as failure, since the text is later written back whole and would lose
    // its tail. An empty file is read without a call.
    read = size == 0 || (ReadFile(file, text.data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  return read;
}

// Bytes outside letters, digits, '-' and '_' become '_', so the name cannot hold a slash: "My
// Show!" gives "lumira-My_Show_.desktop". Names that differ only in such bytes share one file, and
// the later saver replaces the earlier.
std::string EntryFileName(const std::string& name) {
  std::string id = "lumira-";
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_';
    id += plain ? c : '_';
  }
  return id + ".desktop";
}

void RegisterWithXScreenSaver(const std::string& linuxPath, SaverRegistration& result) {
  const std::string home = platform::SpecialLinuxFolder(CSIDL_PROFILE);
  const std::string file = home + "/.xscreensaver";
  std::string text;
  // The empty home is tested first, as the path would otherwise point into the root folder.
  // Settings that cannot be read are refused, never created here.
  if (home.empty() || !ReadSmallFile(file, text)) {
    result.refused.push_back(
        "XScreenSaver keeps no settings for you yet: open its settings (xscreensaver-settings) once, close them, "
        "and make the screensaver again.");
    return;
  }
  const std::optional<std::string> edited = WithXScreenSaverProgram(text, linuxPath);
  if (!edited) {
    result.refused.push_back("XScreenSaver's settings (~/.xscreensaver) hold no list of programs that the saver "
                             "can be added to, or the saver's name holds a quote or a backslash.");
    return;
  }
  // Unchanged text means the saver is already listed: nothing is written and it still counts as
  // registered.
  if (*edited != text && !platform::ReplaceFileContents(file, *edited, {.mode = -1, .refuseLinks = true})) {
    result.refused.push_back("XScreenSaver's settings (~/.xscreensaver) could not be written.");
    return;
  }
  result.registered.push_back("XScreenSaver: the saver heads the list in ~/.xscreensaver; choose it under "
                              "\"Display Modes\" in XScreenSaver's settings (xscreensaver-settings).");
}

void RegisterWithMate(const std::string& name, const std::string& linuxPath, SaverRegistration& result) {
  const std::string data = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  const std::string folder = data + "/applications/screensavers";
  const std::string entry = folder + "/" + EntryFileName(name);
  if (data.empty() || !platform::CreateFolderTree(platform::ToDrivePath(folder)) ||
      !platform::ReplaceFileContents(entry, MateScreensaverEntry(name, linuxPath))) {
    result.refused.push_back("The MATE screensaver's entry could not be written in " + folder + ".");
    return;
  }
  result.registered.push_back("MATE screensaver: the entry " + entry +
                              "; choose it in the screensaver preferences (mate-screensaver-preferences).");
}

}  // namespace

SaverDaemons FindSaverDaemons() {
  SaverDaemons daemons;
  daemons.xscreensaver = !platform::ProcessControl::FindOnPath("xscreensaver").empty();
  daemons.mate = !platform::ProcessControl::FindOnPath("mate-screensaver").empty();
  return daemons;
}

std::optional<std::string> WithXScreenSaverProgram(const std::string& text, const std::string& linuxPath) {
  // The path goes between single quotes inside a list held together by backslashes and line ends,
  // so any of these characters in it would break the entry or the list.
  if (linuxPath.empty() || linuxPath.find_first_of("'\\\n\r") != std::string::npos) return std::nullopt;
  std::vector<bool> ends;
  const std::vector<std::string> lines = SplitLines(text, ends);
  size_t list = 0;
  while (list < lines.size() && !IsProgramsLine(lines[list])) ++list;
  // The first list line must end in a backslash and a newline; otherwise an entry put behind it
  // would not belong to the value.
  if (list == lines.size() || !EndsWithContinuation(lines[list]) || !ends[list]) return std::nullopt;
  const std::string command = QuotedCommand(linuxPath);
  // A line belongs to the list as long as the one before it ends in a backslash, so the same
  // command elsewhere in the file does not count.
  for (size_t i = list + 1; i < lines.size() && EndsWithContinuation(lines[i - 1]); ++i)
    if (lines[i].find(command) != std::string::npos) return text;
  // Where the programs: line ends, as one entry of the list: the value's
  // "\n" ends the entry, the backslash carries the list on.
  size_t offset = 0;
  // Each line up to the list's first had its newline, hence the 1: a line of 4 characters and a
  // list line of 11 give 5 + 12 = 17, the start of the next line.
  for (size_t i = 0; i <= list; ++i) offset += lines[i].size() + 1;
  std::string result = text;
  result.insert(offset, "\t\t\t\t" + command + " \\n\\\n");
  return result;
}

std::string MateScreensaverEntry(const std::string& name, const std::string& linuxPath) {
  // The category is reserved for one desktop's own use: the entry says
  // which, as the desktop's entries must.
  return ScreensaverDesktopEntry(name, linuxPath) + "Categories=Screensaver;\nOnlyShowIn=MATE;\n";
}

// With neither program present both lists come back empty; NoSaverDaemonText has the words for
// that case.
SaverRegistration RegisterScreensaver(const SaverDaemons& daemons, const std::string& name,
                                      const std::string& linuxPath) {
  SaverRegistration result;
  if (daemons.xscreensaver) RegisterWithXScreenSaver(linuxPath, result);
  if (daemons.mate) RegisterWithMate(name, linuxPath, result);
  return result;
}

const char* NoSaverDaemonText() {
  return "No screensaver program is installed (XScreenSaver or the MATE screensaver), so the saver cannot be "
         "installed on this computer.";
}
