#pragma once
// The visual setups of one source mode: the ".vis" files of the mode's
// folder in name order, the one shown, and the automatic cycling through
// them. A manual step interrupts the cycling; stepping back round to where
// it was interrupted resumes it.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CSetupList {
 public:
  enum : int { kVideoFile = 1, kVideoIn = 2, kVisualizer = 3, kInternet = 4, kSlideshow = 5, kMovie = 6,
               kFixed = 7, kPlaylist = 8 };
  static constexpr DWORD kAutomaticIntervalMs = 1800000;

  // The folder of `mode` below the program folder, with its backslash;
  // null for the modes without one.
  static const char* GetModeFolder(int mode);
  // The name a setup's song name shows as: its file title without the
  // extension and, when it had one, without the part up to the first "_".
  static std::string CutName(const std::string& songName);

  // Lists the setups of `mode` below `programFolder` (ending with a
  // backslash); a folder without any leaves no list.
  void Build(const std::string& programFolder, int mode);
  void Drop() { m_paths.clear(); }
  bool HasList() const { return !m_paths.empty(); }
  const std::vector<std::string>& GetPaths() const { return m_paths; }
  int GetIndex() const { return m_index; }
  // Makes the setup at `index` current; its path, or empty when there is
  // none at that index.
  std::string Select(int index);
  // The next or previous setup, wrapping round, made current; empty
  // without a list. The list is built first when there is none.
  std::string Next(bool manual, DWORD now);
  std::string Previous(bool manual, DWORD now);
  bool IsAutomatic() const { return m_automatic; }
  void SetAutomatic(bool on, DWORD now);
  // The automatic interval has passed since the cycling started or last
  // stepped.
  bool IsAutomaticDue(DWORD now) const;

 private:
  std::string Step(int delta, bool manual, DWORD now);

  std::string m_programFolder;
  int m_mode = 0;
  std::vector<std::string> m_paths;
  int m_index = 0;
  bool m_automatic = false;
  DWORD m_automaticStart = 0;
  // Where a manual step interrupted the cycling; -1 for none.
  int m_interruptedAt = -1;
};
