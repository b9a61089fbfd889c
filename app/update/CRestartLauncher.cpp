#include "app/update/CRestartLauncher.h"

#include "app/core/CKestruneApp.h"
#include "platform/files/FileApi.h"

namespace {

constexpr char kDeleteCommand[] = "Delete\t";

// Only a full path to a file: a relative name or one that climbs out of its
// folder would let a damaged list reach other files.
bool IsDeletablePath(const std::string& path) {
  if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return false;
  if (path.find("\\..\\") != std::string::npos || path.compare(path.size() - 3, 3, "\\..") == 0) return false;
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteListed(const std::string& path) { return IsDeletablePath(path) && DeleteFile(path.c_str()); }

}  // namespace

void CRestartLauncher::Init() {
  m_entries.clear();
  m_state = kIdle;
  m_mode = 0;
}

bool CRestartLauncher::Start(const std::vector<std::string>& entries, unsigned mode) {
  m_mode = mode;
  if (m_state == kStarted) {
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    return false;
  }
  if (m_state != kIdle) return false;
  m_entries.insert(m_entries.end(), entries.begin(), entries.end());
  m_state = kStarted;
  m_app.SetRestartArguments({});
  m_app.RequestClose();
  return true;
}

int CRestartLauncher::ApplyAfterShutdown() {
  if (m_state != kStarted) return 0;
  m_state = kSending;
  int deleted = 0;
  for (const std::string& entry : m_entries) {
    if (m_mode & kCommands) {
      if (entry.compare(0, sizeof kDeleteCommand - 1, kDeleteCommand) == 0)
        deleted += DeleteListed(entry.substr(sizeof kDeleteCommand - 1)) ? 1 : 0;
    } else if (m_mode & kDeleteEachFile) {
      deleted += DeleteListed(entry) ? 1 : 0;
    }
  }
  m_state = kSent;
  m_state = kClosing;
  return deleted;
}

void CRestartLauncher::Reset() {
  m_entries.clear();
  m_state = kReset;
}
