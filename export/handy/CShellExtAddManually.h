#pragma once
// Registers a phone that no device plug-in recognises: the user points at
// the folder with the phone's media (and, if wanted, at the one on its
// memory card), and the phone is written as a known mobile into
// "IRvPShellExt.ini", from where the device list offers it.

#include <string>

class CWnd;

class CShellExtAddManually {
 public:
  static constexpr int kModeNone = 0, kModeAudio = 1, kModeImage = 2;

  // The user's own file unless `iniPath` names another.
  explicit CShellExtAddManually(std::string iniPath = std::string());

  int GetMode() const { return m_mode; }
  const std::string& GetFilePath() const { return m_path; }

  // "[MYCOMPUTER]\" and the folder (drive form); empty for a folder that is
  // not at least one folder below a drive's root.
  static std::string ShellPathOf(const std::string& folder);

  // Writes the phone of these two shell paths under the first free number;
  // that number, or 0 when nothing could be derived or written.
  int Register(const std::string& internalPath, const std::string& cardPath);

  // The dialogue with the folder pickers; 1 when a phone was registered.
  int AddDevice(CWnd* parent);

  // At the program's end: a suppression above 1 is lowered to 1.
  void LimitAutoConnectSuppression();

 private:
  int FirstFreeNumber();

  std::string m_path;
  int m_mode = kModeNone;
};
