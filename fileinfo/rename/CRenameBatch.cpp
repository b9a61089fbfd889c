/*
 * Renames a list of old and new path pairs, starting a fresh CMediaFileOperation whenever one
 * stops at a file. Execute sorts out the pairs that cannot work and hands the others to RunOnce,
 * which returns the pairs still untried until none is left. Both add to m_failures, which
 * DescribeFailures turns into text and which no run empties. Success is judged per file by looking
 * at the disk.
 */
#include "fileinfo/rename/CRenameBatch.h"

#include <set>

#include "files/manager/FileChangeNotification.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/paths/PathTexts.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileApi.h"

namespace {

bool Exists(const CString& path) { return CMediaFileOperation::Exists(CTessoPath(path.GetString())); }

// Only a new spelling of the same name may meet an existing file.
bool IsSameFile(const CString& a, const CString& b) { return IsSamePath(a.GetString(), b.GetString()) != 0; }

// With a mere change of spelling, a.jpg to A.jpg, the old name still finds the file, so only the
// new one is tested.
bool IsDone(const CString& oldPath, const CString& newPath) {
  if (IsSameFile(oldPath, newPath)) return Exists(newPath);
  return !Exists(oldPath) && Exists(newPath);
}

// A dot before the last backslash belongs to a folder: "C:\a.b\c" comes back whole.
std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t step = path.rfind('\\');
  return dot == std::string::npos || (step != std::string::npos && dot < step) ? path : path.substr(0, dot);
}

}  // namespace

void CRenameBatch::Add(const char* oldPath, const char* newPath) {
  if (oldPath && newPath) m_pairs.push_back({oldPath, newPath});
}

// All checks run before anything moves: with a -> b and b -> c, the first pair fails because b is
// still there.
int CRenameBatch::Execute(DWORD flags) {
  std::vector<Pair> pending;
  std::set<std::string> targets;
  for (const Pair& pair : m_pairs) {
    const std::string key = utf8::ToLower(pair.newPath.str());
    // Tested before the target is noted, so a vanished file does not block its new name for a
    // later pair.
    if (!Exists(pair.oldPath)) {
      m_failures.push_back({pair.oldPath, pair.newPath, Reason::Vanished});
    } else if (!targets.insert(key).second) {
      m_failures.push_back({pair.oldPath, pair.newPath, Reason::DuplicateTarget});
    } else if (!IsSameFile(pair.oldPath, pair.newPath) && Exists(pair.newPath)) {
      m_failures.push_back({pair.oldPath, pair.newPath, Reason::TargetExists});
    } else {
      pending.push_back(pair);
    }
  }
  m_pairs.clear();
  // Each round that returns pairs has dropped at least the one it stopped at, so the loop ends.
  int renamed = 0;
  while (!pending.empty()) pending = RunOnce(pending, flags, renamed);
  return renamed;
}

std::vector<CRenameBatch::Pair> CRenameBatch::RunOnce(const std::vector<Pair>& pairs, DWORD flags, int& renamed) {
  CMediaFileOperation operation;
  std::vector<Pair> queued;
  for (const Pair& pair : pairs) {
    if (operation.AddRename(pair.oldPath.GetString(), pair.newPath.GetString()))
      queued.push_back(pair);
    else
      m_failures.push_back({pair.oldPath, pair.newPath, Reason::Refused});
  }
  if (queued.empty()) return {};
  if (operation.Execute(flags)) {
    for (const Pair& pair : queued) {
      if (IsDone(pair.oldPath, pair.newPath))
        ++renamed;
      else
        m_failures.push_back({pair.oldPath, pair.newPath, Reason::Refused});
    }
    return {};
  }
  // The operation stops at its first failure and leaves its side files and
  // reports undone: finish them for the files it renamed, list the one it
  // stopped at and try the rest again.
  size_t i = 0;
  // Pairs are taken in queue order, so the first one not done is where the operation stopped. With
  // five queued and two renamed, i ends at 2: that pair is listed and the last two are returned.
  for (; i < queued.size() && IsDone(queued[i].oldPath, queued[i].newPath); ++i) {
    const CTessoPath from(queued[i].oldPath.GetString()), to(queued[i].newPath.GetString());
    if (GetFileTypeOfExtension(queued[i].oldPath) == FileTypePicture)
      MoveEditFile(CMediaFileOperation::OpRename, from, &to, nullptr);
    const std::string base = WithoutExtension(queued[i].oldPath.str());
    const auto& sides = operation.GetSideSources();
    const auto& sideTargets = operation.GetSideTargets();
    for (size_t k = 0; k < sides.size() && k < sideTargets.size(); ++k) {
      const CString side = sides[k].GetFullPath();
      // A side file belongs to this pair when both paths are equal up to the extension, as with
      // a.txt and a.jpg in one folder.
      if (!IsSamePath(WithoutExtension(side.str()).c_str(), base.c_str())) continue;
      const CString sideTarget = sideTargets[k].GetFullPath();
      // Side files already moved are passed over, and an existing target is not replaced.
      if (Exists(side) && !Exists(sideTarget) && MoveFile(side.GetString(), sideTarget.GetString()))
        PostFileChangeNotification(side.GetString(), sideTarget.GetString(), 0);
    }
    if (!(flags & CMediaFileOperation::NoReports))
      PostFileChangeNotification(queued[i].oldPath.GetString(), queued[i].newPath.GetString(), 0);
    ++renamed;
  }
  // Every file was renamed although the operation reported a failure, so there is nothing to list
  // or retry.
  if (i >= queued.size()) return {};
  m_failures.push_back(
      {queued[i].oldPath, queued[i].newPath, Exists(queued[i].oldPath) ? Reason::Refused : Reason::Vanished});
  return std::vector<Pair>(queued.begin() + static_cast<std::ptrdiff_t>(i) + 1, queued.end());
}

CString CRenameBatch::DescribeFailures() const {
  std::string text;
  for (const Failure& failure : m_failures) {
    const char* why = "could not be renamed";
    switch (failure.reason) {
      case Reason::Vanished:
        why = "no longer exists";
        break;
      case Reason::TargetExists:
        why = "would replace an existing file";
        break;
      case Reason::DuplicateTarget:
        why = "would take the new name of another file";
        break;
      case Reason::Refused:
        break;
    }
    text += failure.oldPath.str() + " -> " + failure.newPath.str() + ": " + why + "\n";
  }
  return text.c_str();
}
