#pragma once
// The key codes bound to the commands of one keyboard handler. A code holds at
// most one command; binding it again moves it to the new command. Codes are
// visited bucket by bucket ((code / 16) mod 17), the code bound last first
// within a bucket, which is the order in which a command's keys are shown.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shortcuts/CRoutableCmd.h"
#include "platform/base/WinTypes.h"

class CKeyToCommandMap {
 public:
  using Commands = std::vector<std::unique_ptr<CRoutableCmd>>;
  // The callback appends the handler's commands in table order.
  explicit CKeyToCommandMap(const std::function<void(Commands&)>& fill);
  ~CKeyToCommandMap();
  CKeyToCommandMap(const CKeyToCommandMap&) = delete;
  CKeyToCommandMap& operator=(const CKeyToCommandMap&) = delete;

  size_t GetCommandCount() const { return m_commands.size(); }
  // Null when out of range.
  CRoutableCmd* GetCommand(size_t index) const;
  // The next command after `after` (from the start when null) acting for
  // the control id in the window.
  CRoutableCmd* FindCommand(int commandId, const CRoutableCmd* after, HWND window) const;

  // Binds the keys of the shortcut file's section "Shortcuts_" + suffix, or
  // with `useDefaults` the commands' default keys where the file has none.
  // Unless `keep`, every earlier binding goes first. True when a key was bound.
  bool LoadFromIni(const char* iniFile, const char* suffix, bool useDefaults, bool keep);
  // The readable keys of a command, for tooltips and menus.
  std::string GetKeysText(const CRoutableCmd* command, bool remoteAvailable) const;

  void Clear();
  void SetName(const std::string& name) { m_name = name; }
  const std::string& GetName() const { return m_name; }

  void Bind(DWORD code, CRoutableCmd* command);
  void SetKey(DWORD code, CRoutableCmd* command) { Bind(code, command); }
  // Every code of command number `index` leaves the map.
  void RemoveKeysOf(size_t index);
  // The nine groups the commands belong to ("Globals", "Transport
  // control", ...); an index outside them has the empty name.
  static constexpr int kGroupCount = 9;
  static int GetGroupCount() { return kGroupCount; }
  static const char* GetGroupName(int index);
  bool HasCommandsInGroup(int group) const;
  // Every code of the command leaves the map.
  void RemoveCommand(const CRoutableCmd* command);
  // Null when the code is not bound.
  CRoutableCmd* Lookup(DWORD code) const;
  std::vector<DWORD> CodesOf(const CRoutableCmd* command) const;
  bool IsEmpty() const;

 private:
  struct Entry {
    DWORD code;
    CRoutableCmd* command;
  };
  static constexpr size_t BucketCount = 17;
  static size_t BucketOf(DWORD code) { return (code / 16) % BucketCount; }

  std::array<std::vector<Entry>, BucketCount> m_buckets;
  std::string m_name;
  Commands m_commands;
};
