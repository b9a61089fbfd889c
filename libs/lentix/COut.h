#pragma once
// The one text output object of the process: standard output, standard
// error, or a file it owns. Standard output and error are the debug output
// here (platform/kernel/DebugStream.h), off the user's terminal. The descriptor frame writes its reservation
// lines through it.

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

class CDebugStream;

class COutBase {
 public:
  virtual void WriteLine(const std::string& text) = 0;
  virtual void WriteProgress(double done, double total) = 0;
  virtual void WriteNumber(double value) = 0;
  virtual void WriteNumber(long value) = 0;
  virtual void EndLine() = 0;
  virtual void WriteFeatureTime(const std::string& name, double seconds) = 0;
  virtual std::ostream& Stream() = 0;
  virtual ~COutBase() = default;
};

enum EOutType { kOutStdout = 0, kOutStderr = 1, kOutFile = 2 };

class COut : public COutBase {
 public:
  explicit COut(int type, const std::string& path = "lentix.log");
  void WriteLine(const std::string& text) override;
  void WriteProgress(double done, double total) override;
  void WriteNumber(double value) override;
  void WriteNumber(long value) override;
  void EndLine() override;
  void WriteFeatureTime(const std::string& name, double seconds) override;
  std::ostream& Stream() override { return *m_stream; }
  ~COut() override;

 private:
  std::unique_ptr<std::streambuf> m_file;
  std::unique_ptr<std::ostream> m_fileStream;
  std::unique_ptr<CDebugStream> m_debugStream;
  std::ostream* m_stream = nullptr;
};

// The process-wide COut, made on first call with that type; every call is
// one user of it, and ReleaseDefaultOut ends one use: the object goes with
// the last.
COutBase* CreateDefaultOut(int type);
void ReleaseDefaultOut();
