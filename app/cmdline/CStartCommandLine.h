#pragma once
// The program's command line as the start-up reads it: the flags word of the
// switches, the start path in drive form and, for "cfgentry", the entry. An
// argument is a switch when it starts with "--" or "-", or with "/" followed
// by a known switch name while no file of that name exists; the first other
// argument is the start path.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

enum : DWORD {
  kCmdStartFile = 0x01,
  kCmdExplorer = 0x02,
  kCmdPlay = 0x04,
  kCmdStillImageDevice = 0x08,
  kCmdOpt = 0x10,
  kCmdUnregister = 0x20,
  kCmdRegister = 0x40,
  kCmdResetDialogs = 0x80,
  kCmdMediaScan = 0x200,
  kCmdCfgEntry = 0x400,
  kCmdSilent = 0x800,
  kCmdCameraImport = 0x1000,
  kCmdMediaStart = 0x2000,
  kCmdReset = 0x8000,
};

class CStartCommandLine {
 public:
  // `arguments` without the program's own name.
  void Parse(const std::vector<std::string>& arguments);

  DWORD GetFlags() const { return m_flags; }
  // Sets `bits` of the flags word (the main window marks the switches as
  // acted on with the four highest).
  void MarkFlags(DWORD bits) { m_flags |= bits; }
  // Drive form; empty when none was given.
  const std::string& GetStartPath() const { return m_startPath; }
  // The start file's folder with a trailing backslash when "x" was given.
  const std::string& GetExplorerStartFolder() const { return m_explorerFolder; }
  // "cfgentry": section, key and value as one entry text (quoted tokens).
  const std::string& GetConfigurationEntry() const { return m_cfgEntry; }
  // The whole command line, for handing "k" and "exp" starts over.
  const std::string& GetWholeText() const { return m_whole; }

  bool ShouldShowSplash() const;

  // "--help" (or "-h", "-?") was given.
  bool WantsHelp() const { return m_help; }
  // The switches that name nothing the program knows, as given.
  const std::vector<std::string>& GetUnknownSwitches() const { return m_unknown; }
  // The command-line switches and what they do, one per line.
  static const char* GetUsageText();

  // The switch flag that `name` (without its leading "-", "--" or "/")
  // matches in table order, 0 when none.
  static DWORD MatchSwitch(const std::string& name);

 private:
  DWORD m_flags = 0;
  std::string m_startPath;
  std::string m_explorerFolder;
  std::string m_cfgEntry;
  std::string m_whole;
  bool m_help = false;
  std::vector<std::string> m_unknown;
};
