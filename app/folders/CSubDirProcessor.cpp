/*
 * Works out which sub-folders of a source file are repeated below a target folder. Init or SetRoot
 * first settles m_root, the part of the source paths to leave out; MakeRelative and
 * MakeTargetFolder then only read it. An empty root is a valid state with its own naming rule in
 * MakeTargetFolder.
 */
#include "app/folders/CSubDirProcessor.h"

#include "platform/base/NoCase.h"
#include "ui/info/CreateFolderPath.h"

namespace {

// The parent folder with its backslash; a drive root or a bare name
// becomes empty.
void TruncateToParent(CString& path) {
  if (path.GetLength() <= 3) {
    path.Empty();
    return;
  }
  while (!path.IsEmpty() && path.Right(1) == "\\") path = path.Left(path.GetLength() - 1);
  const int last = path.ReverseFind('\\');
  // "C:\a\b" is cut to "C:\a\" here. Each call shortens the path, which lets the loop in
  // ComputeRoot end.
  path = last < 0 ? CString() : path.Left(last + 1);
}

// The folder without its drive: "C:\\a\\" gives "\\a\\", "\\\\server\\share\\a\\" gives "\\a\\".
CString WithoutDrive(const CString& folder) {
  if (folder.GetLength() >= 2 && folder[1] == ':') return folder.Mid(2);
  if (folder.Left(2) == "\\\\") {
    // The search starts behind the leading pair of backslashes; a path without a folder below its
    // share gives an empty text.
    const int server = folder.Find('\\', 2);
    const int share = server < 0 ? -1 : folder.Find('\\', server + 1);
    return share < 0 ? CString() : folder.Mid(share);
  }
  return folder;
}

}  // namespace

CSubDirProcessor::CSubDirProcessor(const RvOSAL::RvPath& root) { SetRoot(root); }

CSubDirProcessor::~CSubDirProcessor() = default;

void CSubDirProcessor::SetRoot(const RvOSAL::RvPath& root) {
  if (!root.IsEmpty()) m_root = root.GetFullPath();
}

void CSubDirProcessor::Init(const std::vector<CString>& files, const CString& listFolder, int mode) {
  if (mode == kModeListFolder) {
    if (!listFolder.IsEmpty()) m_root = listFolder;
    return;
  }
  ComputeRoot(files, mode);
}

void CSubDirProcessor::ComputeRoot(const std::vector<CString>& files, int mode) {
  if (!m_root.IsEmpty()) return;
  if (mode != kModeCommonFolder || files.empty()) return;
  // Starts as a whole file path and shrinks until every file begins with it: "C:\a\b\1.mp3" and
  // "C:\a\c\2.mp3" leave "C:\a\". Files on different drives leave it empty.
  CString root = files.front();
  for (const CString& file : files) {
    while (!root.IsEmpty() && !utf8::StartsWithNoCase(file.GetString(), root.GetString())) TruncateToParent(root);
    if (root.IsEmpty()) break;
  }
  // A single file gives its own folder, never the file itself.
  if (!root.IsEmpty() && root.Right(1) != "\\") TruncateToParent(root);
  m_root = root;
}

void CSubDirProcessor::MakeRelative(const CString& source, CString& out, int mode) const {
  if (mode == kModeCommonFolder && !m_root.IsEmpty() && utf8::StartsWithNoCase(source.GetString(), m_root.GetString())) {
    out = source.Mid(m_root.GetLength());
    return;
  }
  out = source.GetLength() >= 2 ? source.Left(1) + source.Mid(2) : source;
}

bool CSubDirProcessor::MakeTargetFolder(RvOSAL::RvPath& out, const RvOSAL::RvPath& targetFolder, const CString& file,
                                        bool create) const {
  // Worked on as text: a path value refuses paths longer than the old
  // buffers, and such paths must not lose their folders here.
  const int lastSeparator = file.ReverseFind('\\');
  const CString folder = lastSeparator < 0 ? CString() : file.Left(lastSeparator + 1);
  CString relative;
  // Without a root only the last folder's name is repeated: "C:\Music\Rock\x.mp3" gives "Rock". A
  // file directly on a drive leaves "C:", which is dropped.
  if (m_root.IsEmpty()) {
    CString parent = folder;
    while (!parent.IsEmpty() && parent.Right(1) == "\\") parent = parent.Left(parent.GetLength() - 1);
    relative = parent.Mid(parent.ReverseFind('\\') + 1);
    if (relative.GetLength() == 2 && relative[1] == ':') relative.Empty();
  } else if (!m_root.IsEmpty() && utf8::StartsWithNoCase(folder.GetString(), m_root.GetString())) {
    relative = folder.Mid(m_root.GetLength());
  } else {
    relative = WithoutDrive(folder);
  }
  CString target = targetFolder.GetFullPath();
  // Joins the two with one backslash: "D:\Out" and "\a\" give "D:\Out\a\" as the target.
  if (!target.IsEmpty() && target.Right(1) != "\\" && !relative.IsEmpty()) target += "\\";
  while (relative.Left(1) == "\\" && target.Right(1) == "\\") relative = relative.Mid(1);
  target += relative;
  if (!target.IsEmpty() && target.Right(1) != "\\") target += "\\";
  out = RvOSAL::RvPath(target);
  if (!create) return true;
  return CreateFolderPathFromString(target, false, nullptr);
}
