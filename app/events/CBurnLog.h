#pragma once
// The log of the audio-CD writing: while one is open, the writing engine's
// hints, warnings and errors go into it; without one they are shown to the
// user. Opening is counted, so nested writers share one log.

#include <memory>
#include <string>

class CFile;

class CBurnLog {
 public:
  enum Type : int { kHint = 0, kWarning = 1, kError = 2, kFatal = 3 };
  CBurnLog();
  ~CBurnLog();

  // Where the next log is made (drive form).
  void SetLogPath(const std::string& path) { m_path = path; }
  // Makes the log anew and writes its head line with today's date, the
  // time and `file`; true also when one is open already.
  bool OpenBurnLog(const char* file);
  // Lowers the open count (or, forced, ends it); false when none is open.
  bool CloseBurnLog(bool force);
  // Always 1; unknown types are ignored.
  int OnBurnEngineMessage(int type, const char* text);
  bool IsOpen() const { return m_file != nullptr; }

 private:
  void Write(const std::string& text);

  std::string m_path;
  std::unique_ptr<CFile> m_file;
  int m_openCount = 0;
};
