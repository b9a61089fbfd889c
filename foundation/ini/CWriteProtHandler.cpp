#include "foundation/ini/CWriteProtHandler.h"

#include "foundation/ini/CheckFileAccess.h"
#include "foundation/ini/IWriteProtHandlerUI.h"
#include "platform/base/NoCase.h"
#include "platform/base/WinError.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"

namespace {

constexpr DWORD kClearable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM;

// "X:\" for a drive path, "\\server\share\" for a UNC path.
std::string RootOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2) + "\\";
  if (path.size() > 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')) {
    size_t end = path.find_first_of("\\/", 2);
    if (end != std::string::npos) end = path.find_first_of("\\/", end + 1);
    return end == std::string::npos ? path + "\\" : path.substr(0, end + 1);
  }
  return {};
}

bool IsProtectedVolume(const std::string& root) {
  if (root.empty()) return false;
  if (GetDriveType(root.c_str()) == DRIVE_CDROM) return true;
  DWORD flags = 0;
  // A failed query counts as a writable volume.
  if (!GetVolumeInformation(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) return false;
  return (flags & FILE_READ_ONLY_VOLUME) != 0;
}

}  // namespace

CWriteProtHandler::CCheckedFileOnStack::CCheckedFileOnStack(std::string path, DWORD clearedAttributes, bool result)
    : m_path(std::move(path)), m_cleared(clearedAttributes), m_result(result) {}

CWriteProtHandler::CCheckedFileOnStack::~CCheckedFileOnStack() {
  if (!m_cleared) return;
  const DWORD now = GetFileAttributes(m_path.c_str());
  if (now != INVALID_FILE_ATTRIBUTES) SetFileAttributes(m_path.c_str(), now | m_cleared);
}

CWriteProtHandler::CWriteProtHandler(BOOL batch, IWriteProtHandlerUI* ui) : m_batch(batch), m_ui(ui) {}

CWriteProtHandler::~CWriteProtHandler() { m_checked.clear(); }

BOOL CWriteProtHandler::SetBatch(BOOL batch) {
  const BOOL previous = m_batch;
  m_batch = batch;
  return previous;
}

void CWriteProtHandler::Reset() {
  m_readOnlyYesToAll = m_readOnlyNoToAll = m_systemYesToAll = m_systemNoToAll = FALSE;
  m_cancelled = FALSE;
  m_checked.clear();
}

bool CWriteProtHandler::IsChecked(LPCSTR path, bool& result) const {
  if (!path) return false;
  for (const auto& record : m_checked)
    if (utf8::EqualNoCase(record->GetPath(), path)) {
      result = record->GetResult();
      return true;
    }
  return false;
}

bool CWriteProtHandler::PrepareWrite(LPCSTR path) { return PrepareWriteEx(path, m_batch, false); }

bool CWriteProtHandler::VolumeWritable(const std::string& path, BOOL batch, bool quiet) {
  const std::string root = RootOf(path);
  while (IsProtectedVolume(root)) {
    if (quiet || m_volumeSkipAll || !m_ui) return false;
    if (!m_ui->LiftVolumeProtection(root.c_str(), batch, m_volumeSkipAll, m_cancelled)) return false;
  }
  return true;
}

bool CWriteProtHandler::RightsGranted(const std::string& path, BOOL batch, bool quiet) {
  for (;;) {
    int access = CheckFileAccess(path.c_str(), FILE_ACCESS_READ | FILE_ACCESS_WRITE);
    if (access == FILE_ACCESS_NOT_FOUND) {
      // A file still to be made: the first existing folder above it must
      // let files be added.
      std::string folder = path;
      do {
        const size_t cut = folder.find_last_of("\\/", folder.size() >= 2 ? folder.size() - 2 : 0);
        if (cut == std::string::npos) break;
        folder.resize(cut + 1);
        access = CheckFileAccess(folder.c_str(), FILE_ACCESS_READ | FILE_ACCESS_ADD_FILES);
      } while (access == FILE_ACCESS_NOT_FOUND && folder.size() >= 4);
    }
    if (access != FILE_ACCESS_DENIED) return true;  // an undetermined check counts as allowed
    if (quiet || m_folderSkipAll || !m_ui) return false;
    if (!m_ui->FolderRights(path.c_str(), batch, m_folderSkipAll, m_cancelled)) return false;
  }
}

bool CWriteProtHandler::PrepareWriteEx(LPCSTR path, BOOL batch, bool quiet) {
  if (m_cancelled || !path) return false;
  bool earlier = false;
  if (IsChecked(path, earlier)) return earlier;
  const std::string p = path;
  bool result = VolumeWritable(p, batch, quiet) && !m_cancelled;
  if (result) result = RightsGranted(p, batch, quiet) && !m_cancelled;
  DWORD cleared = 0;
  const DWORD attributes = GetFileAttributes(path);
  if (result && attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_READONLY) {
      if (!quiet && !m_readOnlyNoToAll &&
          (m_readOnlyYesToAll ||
           (m_ui && m_ui->ReadOnlyAttribute(path, batch, m_readOnlyNoToAll, m_readOnlyYesToAll, m_cancelled))))
        cleared |= FILE_ATTRIBUTE_READONLY;
      else
        result = false;
    }
    if (result && (attributes & FILE_ATTRIBUTE_SYSTEM)) {
      if (!quiet && !m_systemNoToAll &&
          (m_systemYesToAll ||
           (m_ui && m_ui->SystemAttribute(path, batch, m_systemNoToAll, m_systemYesToAll, m_cancelled))))
        cleared |= FILE_ATTRIBUTE_SYSTEM;
      else
        result = false;
    }
    if (result && m_cancelled) result = false;
    if (result && cleared && !SetFileAttributes(path, attributes & ~(cleared & kClearable))) {
      cleared = 0;
      result = false;
    }
    if (!result) cleared = 0;
  }
  m_checked.push_back(std::make_shared<CCheckedFileOnStack>(p, cleared, result));
  return result;
}
