/*
 * Turns a start-up ini named on the command line into merged settings and a replacement command
 * line. ProcessStartupIni copies the disk file into a memory-only ini, checks its identification
 * number, merges it into the program and user settings, and then expands the folder placeholder
 * and decodes the text. The path it accepts is kept under a lock, and OpenStartupIni later uses
 * that path to reach the same memory copy.
 */
#include "app/startup/StartupIni.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "app/startup/IApplicationCalls.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"

namespace {

// Guards g_startupIniPath; readers receive a copy and never a reference.
std::mutex g_pathLock;
CString g_startupIniPath;

void SetStartupIniPath(const CString& path) {
  std::lock_guard guard(g_pathLock);
  g_startupIniPath = path;
}

struct Placeholder {
  const char* name;
  int csidl;
};

constexpr Placeholder kPlaceholders[] = {
    {"MYMUSIC", CSIDL_MYMUSIC},
    {"MYPICTURES", CSIDL_MYPICTURES},
    {"MYVIDEO", CSIDL_MYVIDEO},
    {"MYDOCUMENTS", CSIDL_PERSONAL},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

CString GetStartupIniPath() {
  std::lock_guard guard(g_pathLock);
  return g_startupIniPath;
}

// Text that does not begin with "<", or has no closing ">", is left unchanged. Names are compared
// with case, so "<mymusic>" is unknown and empties the text.
void ReplaceShellFolderPlaceholder(CString& text) {
  const std::string value = text.GetString();
  if (value.empty() || value[0] != '<') return;
  const size_t close = value.find('>', 1);
  if (close == std::string::npos) return;
  const std::string name = value.substr(1, close - 1);
  for (const Placeholder& placeholder : kPlaceholders) {
    if (name != placeholder.name) continue;
    std::string folder;
    // Leaving the loop here reaches the Empty() below, the same end as an unknown name.
    if (!ApplicationCalls().GetSpecialFolder(placeholder.csidl, folder) || folder.empty()) break;
    const std::string token = "<" + name + ">";
    std::string result = value;
    int replaced = 0;
    for (size_t at = result.find(token); at != std::string::npos; at = result.find(token, at)) {
      result.replace(at, token.size(), folder + "\\");
      // Steps over the inserted folder and its backslash, so a folder name that itself contains
      // the token is not expanded again.
      at += folder.size() + 1;
      ++replaced;
    }
    text = replaced ? CString(result.c_str()) : CString();
    return;
  }
  text.Empty();
}

void DecodeEscapes(CString& text) {
  const std::string in = text.GetString();
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    // A backslash at the very end has no partner and is copied as it is.
    if (c != '\\' || i + 1 >= in.size()) {
      out += c;
      continue;
    }
    const char next = in[i + 1];
    switch (next) {
      case 'n':
      case 'N':
        out += '\n';
        ++i;
        break;
      case 't':
      case 'T':
        out += '\t';
        ++i;
        break;
      case '\\':
        out += '\\';
        ++i;
        break;
      case 'x':
      case 'X': {
        // Three characters are consumed even when a non-digit ends the
        // number early, but never past the end of the text.
        unsigned value = 0;
        bool digits = true;
        size_t j = i + 2;
        for (int k = 0; k < 3 && j < in.size(); ++k, ++j) {
          const int digit = HexDigit(in[j]);
          if (digit < 0) digits = false;
          // Once a non-digit is met, later digits no longer count: "\x41G" gives 4, then 65, then
          // skips G and yields "A".
          if (digits) value = value * 16 + digit;
        }
        // Three digits can exceed a byte, and only the low eight bits are kept: "\x141" is 321 and
        // becomes 65, also "A".
        out += static_cast<char>(value & 0xFF);
        // j is one past the last character consumed, and the loop's own increment adds the one
        // taken off here.
        i = j - 1;
        break;
      }
      default:
        out += c;
        out += next;
        ++i;
        break;
    }
  }
  text = out.c_str();
}

CString ProcessStartupIni(LPCSTR name) {
  // Cleared first, so that every early or failed return leaves no path from an earlier call.
  SetStartupIniPath(CString());
  const CString given(name ? name : "");
  if (given.Find(".ini") < 0 && given.Find(".INI") < 0) return given;

  char full[1024] = {};
  const DWORD length = GetFullPathName(given, sizeof full, full, nullptr);
  // A length of zero is a failure, and one not below the buffer size means the path did not fit;
  // both fall back to the name as given.
  const CString path = length > 0 && length < sizeof full ? CString(full) : given;

  CRVIniFile disk;
  CRVIniFile memory;
  disk.CRVIniFileOpen(path);
  memory.CRVIniFileOpen(path, CRVIniFile::OPEN_MEMORY_ONLY | CRVIniFile::OPEN_LOCK);
  if (memory.IsOpen()) {
    memory.CopyFrom(disk);
    disk.Close();
  }

  const CString id = memory.GetString("Startup", "StartUpID", "0");
  // Read as hexadecimal; a missing entry becomes 0, which never equals kStartupIniId.
  const unsigned long number = std::strtoul(id.GetString(), nullptr, 16);
  if (memory.IsOpen() && number == kStartupIniId) {
    CConfigurationManager* manager = GetConfigurationManager();
    CRVIniFile program;
    CRVIniFile user;
    // The user settings are touched only after the program settings were merged, and without a
    // configuration manager neither is.
    bool merged = manager && manager->GetProgramSettings(program).CopyFrom(memory);
    merged = merged && manager->GetUserSettings(user).CopyFrom(memory);
    if (merged) {
      program.WriteString("Startup", nullptr, nullptr);
      CString result = memory.GetString("Startup", "CmdLine", "");
      ReplaceShellFolderPlaceholder(result);
      // Set only once both merges succeeded. An unusable placeholder may still make the returned
      // command line empty while this path stays set.
      SetStartupIniPath(path);
      CString text = memory.GetString("Startup", "text", "");
      if (!text.IsEmpty()) {
        DecodeEscapes(text);
        // Goes to the memory copy, which is where OpenStartupIni finds the decoded text.
        memory.WriteString("Startup", "text", text);
      }
      const CString textId = memory.GetString("Startup", "textid", "");
      if (!text.IsEmpty() && !textId.IsEmpty()) {
        // Decimal, unlike the identification number: "12" is stored as 35312. An ini without a
        // text keeps its textid unshifted.
        const UINT shifted = static_cast<UINT>(std::strtoul(textId.GetString(), nullptr, 10)) + kStartupTextIdBase;
        memory.WriteString("Startup", "textid", CString(std::to_string(shifted).c_str()));
      }
      return result;
    }
  }
  if (memory.IsOpen()) SetStartupIniPath(CString());
  return CString();
}

void OpenStartupIni(CRVIniFile& file) {
  // Works on a copy, so the path lock is not held while the ini is opened.
  const CString path = GetStartupIniPath();
  if (path.IsEmpty()) return;
  file.CRVIniFileOpen(path, CRVIniFile::OPEN_MEMORY_ONLY | CRVIniFile::OPEN_ONLY_IF_CACHED);
}
