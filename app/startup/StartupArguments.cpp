#include "app/startup/StartupArguments.h"

#include "app/startup/StartupIni.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = text.find_first_not_of(" \t", at);
    if (begin == std::string::npos) break;
    const size_t end = text.find_first_of(" \t", begin);
    words.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    at = end == std::string::npos ? text.size() : end;
  }
  return words;
}

// The ini's command line is written the way the program's Windows command
// line reads: a path in drive form, possibly quoted, then switches each
// led by "/". Switches become "-name" arguments so that no file of the same
// name can be taken for them.
std::vector<std::string> ArgumentsOf(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::vector<std::string> pieces;
  size_t at = 0;
  while (true) {
    const size_t slash = commandLine.find('/', at);
    pieces.push_back(commandLine.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  CString trimmed(pieces[0].c_str());
  trimmed.Trim(" \t");
  std::string path = trimmed.GetString();
  if (!path.empty() && path[0] == '"') {
    const size_t close = path.find('"', 1);
    path = path.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  if (!path.empty()) {
    std::string linuxPath;
    arguments.push_back(platform::ToLinuxPath(path, linuxPath) ? linuxPath : path);
  }
  for (size_t i = 1; i < pieces.size(); ++i) {
    std::vector<std::string> words = Words(pieces[i]);
    if (words.empty()) continue;
    arguments.push_back("-" + words[0]);
    arguments.insert(arguments.end(), words.begin() + 1, words.end());
  }
  return arguments;
}

}  // namespace

std::vector<std::string> ApplyStartupIni(const std::vector<std::string>& arguments) {
  const std::string first = arguments.empty() ? std::string() : arguments[0];
  const bool names_ini = first.find(".ini") != std::string::npos || first.find(".INI") != std::string::npos;
  if (!names_ini || first[0] == '-') {
    // Clears a start-up ini of an earlier start in this process.
    ProcessStartupIni(nullptr);
    return arguments;
  }
  const CString commandLine = ProcessStartupIni(platform::ToDrivePath(first).c_str());
  std::vector<std::string> result = ArgumentsOf(commandLine.GetString());
  result.insert(result.end(), arguments.begin() + 1, arguments.end());
  return result;
}
