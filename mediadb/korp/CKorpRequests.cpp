#include "mediadb/korp/CKorpRequests.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/Files.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"

namespace {

constexpr const char* kSuffix = ".req";
// A request is one word; anything longer is not one of ours.
constexpr size_t kMaxRequestBytes = 64;

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

CKorpRequests::CKorpRequests(std::string folder) : m_folder(std::move(folder)) {
  if (m_folder.empty() || m_folder.back() != '\\') m_folder += '\\';
}

bool CKorpRequests::Prepare() const {
  platform::CreateFolderTree(m_folder);
  const DWORD attributes = GetFileAttributes(m_folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CKorpRequests::Post(const std::string& request) const {
  static std::atomic<unsigned> counter{0};
  // Names sort in the order the requests were made: the time first, then
  // the process and a counter to keep two of one moment apart.
  const unsigned long long stamp = Now();
  char name[96];
  std::snprintf(name, sizeof name, "%020llu-%08x-%04x%s", stamp, static_cast<unsigned>(GetCurrentProcessId()),
                counter.fetch_add(1) & 0xFFFFu, kSuffix);
  return CRVIniFileIO::WriteFileAtomically((m_folder + name).c_str(), request, nullptr) == ERROR_SUCCESS;
}

unsigned long long CKorpRequests::Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

std::vector<std::string> CKorpRequests::Take(unsigned long long since) const {
  std::vector<std::string> names;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((m_folder + "*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::string name = data.cFileName;
      if (EndsWith(name, kSuffix)) names.push_back(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> requests;
  for (const std::string& name : names) {
    const std::string path = m_folder + name;
    std::string content;
    const bool read = CRVIniFileIO::ReadFile(path.c_str(), content, kMaxRequestBytes + 1) == ERROR_SUCCESS;
    DeleteFile(path.c_str());
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r' || content.back() == ' '))
      content.pop_back();
    const bool stale = std::strtoull(name.c_str(), nullptr, 10) < since;
    if (read && !stale && !content.empty() && content.size() <= kMaxRequestBytes) requests.push_back(content);
  }
  return requests;
}
