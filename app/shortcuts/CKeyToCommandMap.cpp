/*
 * Keeps one handler's commands together with a small hash table that leads from key codes to them.
 * Loading reads one value per command name from the shortcut file or the default keys, CKeyText
 * splits it into codes, and Bind puts each code into its bucket. Lookup goes from a code to its
 * command, CodesOf the other way. The buckets hold plain pointers into the command list that the
 * map owns, and the map stays registered in the shared array for its whole life.
 */
#include "app/shortcuts/CKeyToCommandMap.h"

#include <algorithm>

#include "app/shortcuts/MainWindowShortcutTable.h"
#include "app/shortcuts/CAllRoutableCommandsArray.h"
#include "app/shortcuts/CKeyText.h"
#include "platform/files/ShellPath.h"
#include "platform/registry/Profile.h"

namespace {

// A value is read whole, however long; a file that offers more than this
// for one key is not a shortcut file.
constexpr DWORD kFirstValueSize = 512;
constexpr DWORD kMaxValueSize = 64 * 1024;

// The API returns the length without the closing null, so 510 characters pass at size 512, while
// 511 may be a cut value and are read again at 1024. A value that still fills the last buffer
// comes back empty instead of cut.
std::string ReadValue(const char* file, const char* section, const char* key, const char* fallback) {
  std::string buffer;
  for (DWORD size = kFirstValueSize; size <= kMaxValueSize; size *= 2) {
    buffer.assign(size, '\0');
    const DWORD length = GetPrivateProfileString(section, key, fallback, buffer.data(), size, file);
    // A value that fills the buffer may have been cut: read again, larger.
    if (length + 1 < size) {
      buffer.resize(length);
      return buffer;
    }
  }
  return {};
}

}  // namespace

CKeyToCommandMap::CKeyToCommandMap(const std::function<void(Commands&)>& fill) {
  if (fill) fill(m_commands);
  CAllRoutableCommandsArray::Instance().Add(this);
}

CKeyToCommandMap::~CKeyToCommandMap() { CAllRoutableCommandsArray::Instance().Remove(this); }

void CKeyToCommandMap::RemoveKeysOf(size_t index) {
  if (CRoutableCmd* command = GetCommand(index)) RemoveCommand(command);
}

const char* CKeyToCommandMap::GetGroupName(int index) { return GetShortcutGroupName(index); }

bool CKeyToCommandMap::HasCommandsInGroup(int group) const {
  return std::any_of(m_commands.begin(), m_commands.end(),
                     [group](const std::unique_ptr<CRoutableCmd>& command) { return command && command->GetGroup() == group; });
}

CRoutableCmd* CKeyToCommandMap::GetCommand(size_t index) const {
  return index < m_commands.size() ? m_commands[index].get() : nullptr;
}

CRoutableCmd* CKeyToCommandMap::FindCommand(int commandId, const CRoutableCmd* after, HWND window) const {
  size_t start = 0;
  // Passing each result back in walks through all matches. An `after` that is not in the list
  // moves the start past the end, which gives null.
  if (after) {
    while (start < m_commands.size() && m_commands[start].get() != after) ++start;
    ++start;
  }
  for (size_t i = start; i < m_commands.size(); ++i)
    if (m_commands[i] && m_commands[i]->Matches(commandId, window)) return m_commands[i].get();
  return nullptr;
}

bool CKeyToCommandMap::LoadFromIni(const char* iniFile, const char* suffix, bool useDefaults, bool keep) {
  const bool fileOpen = iniFile && *iniFile && PathFileExists(iniFile);
  // This return comes before anything is cleared, so a missing file leaves the earlier bindings in
  // place.
  if (!fileOpen && !useDefaults) return false;
  if (!keep) {
    Clear();
    m_name.clear();
  }
  if (suffix && *suffix) m_name = suffix;
  if (m_name.empty()) return false;
  const std::string section = "Shortcuts_" + m_name;
  bool bound = false;
  for (const auto& command : m_commands) {
    if (!command) continue;
    std::string value;
    if (fileOpen) {
      // The default key serves as the API's fallback: it steps in only when the file lacks the
      // entry.
      value = ReadValue(iniFile, section.c_str(), command->GetName(),
                        useDefaults && command->GetDefaultKey() ? command->GetDefaultKey() : "");
    } else {
      value = command->GetDefaultKey() ? command->GetDefaultKey() : "";
    }
    if (value.empty()) continue;
    // With `keep`, a command loses its old keys only once a value for it is found; a command
    // without one keeps them.
    if (keep) RemoveCommand(command.get());
    if (value.find("NoShortcut") != std::string::npos) continue;
    for (DWORD code : CKeyText::ReadList(value.c_str())) {
      // When two commands list the same code, the later one in table order gets it.
      Bind(code, command.get());
      bound = true;
    }
  }
  return bound;
}

std::string CKeyToCommandMap::GetKeysText(const CRoutableCmd* command, bool remoteAvailable) const {
  return CKeyText::ListToText(CodesOf(command), remoteAvailable);
}

void CKeyToCommandMap::Clear() {
  for (auto& bucket : m_buckets) bucket.clear();
}

void CKeyToCommandMap::Bind(DWORD code, CRoutableCmd* command) {
  // Code 0x12F is 303, 303 / 16 = 18 and 18 mod 17 = 1, so it shares bucket 1 with 0x1F; that is
  // why entries are compared by their full code. A null command only unbinds the code.
  auto& bucket = m_buckets[BucketOf(code)];
  std::erase_if(bucket, [code](const Entry& entry) { return entry.code == code; });
  if (command) bucket.insert(bucket.begin(), Entry{code, command});
}

void CKeyToCommandMap::RemoveCommand(const CRoutableCmd* command) {
  for (auto& bucket : m_buckets)
    std::erase_if(bucket, [command](const Entry& entry) { return entry.command == command; });
}

CRoutableCmd* CKeyToCommandMap::Lookup(DWORD code) const {
  for (const Entry& entry : m_buckets[BucketOf(code)])
    if (entry.code == code) return entry.command;
  return nullptr;
}

std::vector<DWORD> CKeyToCommandMap::CodesOf(const CRoutableCmd* command) const {
  std::vector<DWORD> codes;
  for (const auto& bucket : m_buckets)
    for (const Entry& entry : bucket)
      if (entry.command == command) codes.push_back(entry.code);
  return codes;
}

bool CKeyToCommandMap::IsEmpty() const {
  return std::all_of(m_buckets.begin(), m_buckets.end(), [](const auto& bucket) { return bucket.empty(); });
}
