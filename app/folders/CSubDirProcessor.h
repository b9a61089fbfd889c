#pragma once
// Where a converted or copied media file goes below a target folder: the
// sub-folders below the common folder of the sources are repeated there.
// The media file list lives above this layer, so it hands over its paths.

#include <vector>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"

class CSubDirProcessor {
 public:
  // Naming modes of the conversion target that use a root.
  static constexpr int kModeCommonFolder = 3;
  static constexpr int kModeListFolder = 5;

  CSubDirProcessor() = default;
  explicit CSubDirProcessor(const RvOSAL::RvPath& root);
  virtual ~CSubDirProcessor();

  // Ignored for an empty path.
  void SetRoot(const RvOSAL::RvPath& root);
  const CString& GetRoot() const { return m_root; }

  // `files`: the full paths of the list's files; `listFolder`: the list's
  // own folder.
  void Init(const std::vector<CString>& files, const CString& listFolder, int mode);
  // Keeps a root already set; for the common-folder mode the root becomes
  // the longest folder, with its backslash, that holds all files.
  void ComputeRoot(const std::vector<CString>& files, int mode);
  // The source path below the root, or the whole path without the drive's
  // colon ("C:\x" gives "C\x").
  void MakeRelative(const CString& source, CString& out, int mode) const;
  // With `create` the folders are made (an error box reports a failure),
  // and the answer is whether they exist.
  bool MakeTargetFolder(RvOSAL::RvPath& out, const RvOSAL::RvPath& targetFolder, const CString& file,
                        bool create) const;

 private:
  CString m_root;
};
