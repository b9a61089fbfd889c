#include "libs/lentix/COut.h"

#include <mutex>

#include "libs/lentix/VXtrException.h"
#include "platform/files/CFile.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/DebugStream.h"

namespace {

// Several extractions may start on worker threads: the one object is made
// and released under a lock.
std::mutex g_outLock;
COutBase* g_out = nullptr;

// Appends what is written to a log file. The log is shared: another
// program of the library may be writing to it too, so each write goes to
// its current end. A log that cannot be opened (held by a program that
// denies sharing, a folder of that name, no right to write) is done
// without: what would go there is dropped, and the analysis runs anyway.
class CFileBuffer : public std::streambuf {
 public:
  explicit CFileBuffer(const std::string& path) {
    m_open = m_file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                                           CFile::shareDenyNone) != FALSE;
  }
  ~CFileBuffer() override {
    if (m_open) m_file.Close();
  }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char byte = static_cast<char>(c);
      Append(&byte, 1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    Append(text, count);
    return count;
  }

 private:
  void Append(const char* text, std::streamsize count) {
    if (!m_open || count <= 0) return;
    try {
      m_file.SeekToEnd();
      m_file.Write(text, static_cast<UINT>(count));
    } catch (...) {
      // A log that fails (a full disk) stops logging, never the analysis.
      m_open = false;
    }
  }

  CFile m_file;
  bool m_open = false;
};

// The users of the one output object: it goes with the last of them.
int g_outUsers = 0;

// The log belongs to no working folder: it goes with the other logs into
// the all-users data folder.
std::string LogFilePath() {
  char folder[MAX_PATH] = {};
  if (SHGetFolderPath(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder) != S_OK) {
    throw VOutException("can not create default COutBase");
  }
  return std::string(folder) + "\\lentix.log";
}

}  // namespace

COut::COut(int type, const std::string& path) {
  switch (type) {
    // The console of a program without one: the debug output.
    case kOutStdout:
    case kOutStderr:
      m_debugStream = std::make_unique<CDebugStream>();
      m_stream = m_debugStream.get();
      break;
    case kOutFile:
      m_file = std::make_unique<CFileBuffer>(path);
      m_fileStream = std::make_unique<std::ostream>(m_file.get());
      m_stream = m_fileStream.get();
      break;
    default:
      throw VOutException("EOutType in this constructor not supported");
  }
}

COut::~COut() {
  if (m_fileStream) {
    m_fileStream->flush();
  }
  m_fileStream.reset();
  m_file.reset();
}

void COut::WriteLine(const std::string& text) { *m_stream << text << std::endl; }
void COut::WriteProgress(double done, double total) { *m_stream << "\r" << done << " / " << total; }
void COut::WriteNumber(double value) { *m_stream << value; }
void COut::WriteNumber(long value) { *m_stream << value; }
void COut::EndLine() { *m_stream << std::endl; }
void COut::WriteFeatureTime(const std::string& name, double seconds) {
  *m_stream << "Feature: " << name << " Time: " << seconds << " s " << std::endl;
}

COutBase* CreateDefaultOut(int type) {
  const std::lock_guard<std::mutex> lock(g_outLock);
  if (g_out == nullptr) {
    g_out = new COut(type, type == kOutFile ? LogFilePath() : std::string());
  }
  if (g_out == nullptr) {
    throw VOutException("can not create default COutBase");
  }
  ++g_outUsers;
  return g_out;
}

void ReleaseDefaultOut() {
  const std::lock_guard<std::mutex> lock(g_outLock);
  // Several extractors may hold the object at once: each release is one
  // user's, and the object goes with the last.
  if (g_outUsers > 0 && --g_outUsers > 0) return;
  delete g_out;
  g_out = nullptr;
}
