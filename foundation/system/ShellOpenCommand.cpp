#include "foundation/system/ShellOpenCommand.h"

#include <cstdlib>

#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/system/CDesktopAssociations.h"
#include "foundation/system/CDesktopEntryFile.h"
#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/ProcessControl.h"

namespace {

// Longer expansions are cut, as a program path never is that long.
constexpr size_t kProgramLimit = 4096;

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Expanded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < kProgramLimit;) {
    if (text[i] != '$') {
      out += text[i++];
      continue;
    }
    size_t start = i + 1;
    size_t end = start;
    const bool braced = start < text.size() && text[start] == '{';
    if (braced) end = ++start;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    if (end == start || (braced && (end >= text.size() || text[end] != '}'))) {
      out += text[i++];
      continue;
    }
    const char* value = std::getenv(text.substr(start, end - start).c_str());
    out += value ? value : "";
    i = braced ? end + 1 : end;
  }
  if (out.size() > kProgramLimit) out.resize(kProgramLimit);
  return out;
}

// Where the file's place begins: "%1" in quotes, else %1 or a field code.
size_t FilePlace(const std::string& text) {
  const size_t quoted = text.find("\"%1\"");
  if (quoted != std::string::npos) return quoted;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && std::string("1fFuU").find(text[i + 1]) != std::string::npos) return i;
  return std::string::npos;
}

// The desktop entry `id` in the user's applications folder, then the
// system's; empty when none holds it.
std::string ExecLineOf(const CDesktopAssociations& associations, const std::string& id) {
  std::vector<std::string> folders{associations.ApplicationsFolder()};
  for (const std::string& folder : platform::DesktopDataFolders()) folders.push_back(folder + "/applications");
  for (const std::string& folder : folders) {
    const std::string path = platform::ToDrivePath(folder + "/" + id);
    std::string text;
    if (!CRVIniFileIO::FileExists(path.c_str()) || CRVIniFileIO::ReadFile(path.c_str(), text) != ERROR_SUCCESS)
      continue;
    CDesktopEntryFile entry;
    entry.Parse(text);
    std::string exec;
    return entry.Get("Desktop Entry", "Exec", exec) ? exec : std::string();
  }
  return {};
}

}  // namespace

std::string ProgramOfOpenCommand(const std::string& command) {
  std::string text = command;
  if (!text.empty() && text.front() == '"') {
    text.erase(0, 1);
    const size_t closing = text.find('"');
    if (closing != std::string::npos) text.erase(closing, 1);
  }
  const size_t place = FilePlace(text);
  if (place != std::string::npos) text.resize(place > 0 ? place - 1 : 0);
  std::string program = Expanded(text);
  if (!program.empty() && program.find('/') == std::string::npos) {
    const std::string found = platform::ProcessControl::FindOnPath(program);
    if (!found.empty()) program = found;
  }
  return program;
}

bool GetShellOpenCommand(CString& command, CString& program, const char* extension) {
  if (!extension || !*extension) return false;
  const CDesktopAssociations associations;
  const std::string type = associations.TypeOfExtension(extension);
  if (type.empty()) return false;
  const std::string entry = associations.DefaultApplication(type);
  if (entry.empty() || entry.find('/') != std::string::npos) return false;
  const std::string exec = ExecLineOf(associations, entry);
  if (exec.empty()) return false;
  command = exec.c_str();
  program = ProgramOfOpenCommand(exec).c_str();
  return true;
}
