/*
 * Turns the start arguments into a flags word, a start path and a few texts that the getters hand
 * out. Parse resets the object, sorts each argument into switch or path with SwitchOf, and looks
 * the switches up through MatchSwitch in one table. The path is worked on after the loop, because
 * the explorer folder depends on a switch that may follow it. ShouldShowSplash judges the finished
 * flags, so Parse has to run first.
 */
#include "app/cmdline/CStartCommandLine.h"

#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"

namespace {

struct SwitchName {
  const char* name;
  DWORD flag;
};

// Table order matters: the first match counts.
constexpr SwitchName kSwitches[] = {
    {"opt", kCmdOpt},           {"x", kCmdExplorer},          {"p", kCmdPlay},
    {"register", kCmdRegister}, {"unregister", kCmdUnregister}, {"resetdialogs", kCmdResetDialogs},
    {"mediascan", kCmdMediaScan}, {"cfgentry", kCmdCfgEntry},   {"k", kCmdCameraImport},
    {"exp", kCmdMediaStart},    {"silent", kCmdSilent},       {"reset", kCmdReset},
};

// The switch name of an argument, or false when it is a path.
bool SwitchOf(const std::string& argument, std::string& name) {
  // Tested before the single dash, or "--x" would yield the name "-x". A bare "--" falls through
  // and becomes the switch name "-".
  if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
    name = argument.substr(2);
    return true;
  }
  if (argument.size() > 1 && argument[0] == '-') {
    name = argument.substr(1);
    return true;
  }
  // A slash can also open a path, so it counts as a switch only when the table knows the name and
  // nothing exists at that path.
  if (argument.size() > 1 && argument[0] == '/' && CStartCommandLine::MatchSwitch(argument.substr(1)) != 0 &&
      GetFileAttributes(platform::ToDrivePath(argument).c_str()) == INVALID_FILE_ATTRIBUTES) {
    name = argument.substr(1);
    return true;
  }
  return false;
}

std::string Quoted(const std::string& token) { return "\"" + token + "\""; }

}  // namespace

DWORD CStartCommandLine::MatchSwitch(const std::string& name) {
  for (const SwitchName& entry : kSwitches) {
    if (!ascii::StartsWithNoCase(name, entry.name)) continue;
    const size_t n = std::char_traits<char>::length(entry.name);
    // The name must end here or go on with a blank: "play" starts with "p" but does not match it,
    // "p song" does.
    if (name.size() == n || name[n] == ' ') return entry.flag;
  }
  return 0;
}

void CStartCommandLine::Parse(const std::vector<std::string>& arguments) {
  *this = CStartCommandLine();
  for (const std::string& argument : arguments) {
    if (!m_whole.empty()) m_whole += ' ';
    // The quotes keep an argument with blanks recognisable as one piece in the joined text.
    m_whole += argument.find(' ') != std::string::npos ? Quoted(argument) : argument;
  }
  std::string path;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name;
    if (!SwitchOf(arguments[i], name)) {
      if (path.empty()) path = arguments[i];
      continue;
    }
    const DWORD flag = MatchSwitch(name);
    if (flag == 0) {
      if (_stricmp(name.c_str(), "help") == 0 || name == "h" || name == "?")
        m_help = true;
      else
        m_unknown.push_back(arguments[i]);
    }
    m_flags |= flag;
    // The entry's three tokens follow the switch as arguments of their own;
    // a token holding a quote cannot be carried and spoils the entry.
    if (flag == kCmdCfgEntry && m_cfgEntry.empty() && i + 3 < arguments.size()) {
      bool clean = true;
      for (size_t t = 1; t <= 3; ++t)
        if (arguments[i + t].find('"') != std::string::npos) clean = false;
      if (clean) m_cfgEntry = Quoted(arguments[i + 1]) + " " + Quoted(arguments[i + 2]) + " " + Quoted(arguments[i + 3]);
      // The three tokens are skipped even when the entry was spoilt, so that none of them is taken
      // for a switch or the start path.
      i += 3;
    }
  }
  if (path.empty()) return;
  m_startPath = platform::ToDrivePath(path);
  while (!m_startPath.empty() && (m_startPath.back() == ' ' || m_startPath.back() == '"')) m_startPath.pop_back();
  const size_t slash = m_startPath.rfind('\\');
  const size_t dot = m_startPath.rfind('.');
  // After a backslash, a start file needs text on both sides of its last dot: "C:\a\b.jpg" has
  // slash 4 and dot 6 and counts, while "C:\a\.x" with dot 5 and "C:\a\b." do not.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) && dot + 1 < m_startPath.size())
    m_flags |= kCmdStartFile;
  // Cut just after the last backslash, so "C:\a\b.jpg" gives "C:\a\".
  if ((m_flags & kCmdExplorer) && slash != std::string::npos) m_explorerFolder = m_startPath.substr(0, slash + 1);
}

const char* CStartCommandLine::GetUsageText() {
  return "Usage: lumira [PATH] [SWITCH...]\n"
         "Opens PATH (a picture, video, song or folder); a running Lumira opens it in its window.\n"
         "Switches start with \"--\" or \"-\" (\"/\" works too):\n"
         "  --x             open the explorer in the folder of PATH, with PATH selected\n"
         "  --opt           open PATH for optimising\n"
         "  --p             play PATH\n"
         "  --mediascan     scan the media database for new and changed files\n"
         "  --k             import from a camera\n"
         "  --exp           start with inserted media\n"
         "  --register      register the desktop integration, then end\n"
         "  --unregister    remove the desktop integration, then end\n"
         "  --resetdialogs  show every question answered with \"do not show again\" again\n"
         "  --cfgentry SECTION KEY VALUE\n"
         "                  write one installation setting, then end\n"
         "  --silent        end at once (for installers)\n"
         "  --reset         reset all program settings after asking\n"
         "  --help          show this text, then end\n";
}

bool CStartCommandLine::ShouldShowSplash() const {
  constexpr DWORD kNoSplash = kCmdStartFile | kCmdExplorer | kCmdUnregister | kCmdRegister | kCmdResetDialogs |
                              kCmdCfgEntry | kCmdSilent;
  return (m_flags & kNoSplash) == 0;
}
