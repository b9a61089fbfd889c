#pragma once
// What one link says. On this desktop a link is a desktop entry
// (".desktop"): an application entry's Exec line gives the target and its
// arguments, a link entry's URL the target; Path is the working folder,
// Comment the description and Icon the icon (a theme name or a file). The
// entry is outside input: its size is bounded, and a link whose target
// does not fit the program's path length fails to load.

#include <string>
#include <vector>

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CShortcut : public CObject {
 public:
  DECLARE_DYNAMIC(CShortcut)

  static constexpr size_t kMaxEntrySize = 64 * 1024;

  CShortcut(LPCSTR linkPath, bool readNow);
  // The icons belong to the caller, as the handles a link hands out do.
  ~CShortcut() override = default;

  // True only when the target, the icon location and both icons were read.
  bool Load();

  const std::string& GetLinkPath() const { return m_linkPath; }
  const std::string& GetTargetPath() const { return m_target; }
  const std::string& GetWorkingDirectory() const { return m_workingDirectory; }
  const std::string& GetDescription() const { return m_description; }
  const std::string& GetIconLocation() const { return m_iconLocation; }
  const std::string& GetArguments() const { return m_arguments; }
  int GetIconIndex() const { return m_iconIndex; }
  HICON GetLargeIcon() const { return m_largeIcon; }
  HICON GetSmallIcon() const { return m_smallIcon; }
  WORD GetHotKey() const { return m_hotKey; }
  int GetShowCommand() const { return m_showCommand; }

  // The words of an Exec value (after the entry's string escapes), with
  // quoting undone and the field codes (%f, %U, ...) left out; false for a
  // line the desktop entry format does not allow.
  static bool SplitExecLine(const std::string& exec, std::vector<std::string>& words);

 protected:
  virtual void OnLoaded() {}

 private:
  std::string m_linkPath;
  std::string m_target;
  std::string m_workingDirectory;
  std::string m_description;
  std::string m_iconLocation;
  std::string m_arguments;
  int m_iconIndex = 0;
  HICON m_largeIcon = nullptr;
  HICON m_smallIcon = nullptr;
  WORD m_hotKey = 0;
  int m_showCommand = 0;
};
