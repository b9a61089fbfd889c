#pragma once
// A file-system path or URL, held split into drive, folder, title and
// extension and as full text at once. Every change composes a new text from
// the components and parses it again, so the two never disagree. Windows
// rules: backslashes (a forward slash is accepted), drive letters, UNC names
// (\\server\share is the drive), scheme://host as the drive of a URL, and
// comparison without regard to case.

#include "platform/base/CString.h"

namespace RvOSAL {

class RvPath {
 public:
  // Special-folder kinds.
  enum ESpecialFolder {
    kAppData = 0,
    kCommonAppData = 1,
    kCommonDocuments = 2,
    kDesktop = 8,
    kLocalAppData = 14,
    kMyMusic = 15,
    kMyPictures = 16,
    kPersonal = 17,
    kProfile = 18,
    kTemp = 26,
  };

  RvPath() = default;
  explicit RvPath(LPCSTR text) { SetPathText(text); }
  explicit RvPath(const CString& text) { SetPath(text); }
  RvPath(const RvPath& other) = default;
  RvPath& operator=(const RvPath& other) = default;
  virtual ~RvPath();

  // The shell folder of the kind (0-26, others as the desktop) as a folder
  // path, or an empty path when this machine has no such folder.
  static RvPath RvPathSpecialFolder(int kind);
  // "A:" to "Z:" for 0-25, empty otherwise.
  static RvPath RvPathDrive(int driveIndex);

  virtual RvPath& Assign(const RvPath& other);
  virtual RvPath& SetPath(const CString& text);
  virtual RvPath& SetPathText(LPCSTR text);

  bool Compose(const CString& drive, const CString& folder, const CString& title, const CString& extension);
  bool ComposeFromText(LPCSTR drive, LPCSTR folder, LPCSTR title, LPCSTR extension);
  bool ComposeFromDriveNumber(int driveIndex, LPCSTR folder, LPCSTR title, LPCSTR extension);
  bool SetDrive(const CString& drive);
  bool SetDirectory(const CString& folder);
  bool SetFileTitle(const CString& title);
  bool SetExtension(const CString& extension);
  bool SetFileName(const CString& name);
  bool Canonicalize();
  bool GoToParentFolder();
  bool AppendRelative(const RvPath& relative);
  bool AppendFolder(const CString& folder);
  bool AppendFolderText(LPCSTR folder);
  bool SetSiblingFolder(LPCSTR name);

  CString GetFullPath() const { return m_full; }
  const CString& GetFullPathString() const { return m_full; }
  const CString& GetDriveString() const { return m_drive; }
  const CString& GetDirectoryString() const { return m_folder; }
  const CString& GetFileTitleString() const { return m_title; }
  const CString& GetExtensionString() const { return m_extension; }
  bool Decompose(CString& drive, CString& folder, CString& title, CString& extension) const;
  CString GetFolder() const { return m_drive + m_folder; }
  CString GetFileName() const { return m_title + m_extension; }
  CString GetPathWithoutDrive() const { return m_folder + m_title + m_extension; }
  CString GetLastFolderName() const;
  int GetDriveNumber() const;

  bool IsEmpty() const { return m_full.IsEmpty(); }
  bool IsFolder() const { return !m_full.IsEmpty() && m_title.IsEmpty() && m_extension.IsEmpty(); }
  bool IsRelative() const { return m_drive.IsEmpty(); }
  bool HasFileTitle() const { return !m_title.IsEmpty(); }
  bool HasExtension() const { return !m_extension.IsEmpty(); }
  bool HasDriveFolderAndTitle() const { return !m_drive.IsEmpty() && !m_folder.IsEmpty() && !m_title.IsEmpty(); }
  bool IsRoot() const;
  bool IsUNC() const;
  bool IsUNCServer() const;
  bool IsUNCServerShare() const;
  bool IsURL() const;
  bool IsRemote() const { return IsURL() || IsUNC(); }
  bool IsSameRoot(LPCSTR other) const;
  bool IsSameRoot(const RvPath& other) const { return IsSameRoot(other.m_full); }

  // Both canonicalised, then compared without regard to case; nothing else
  // is normalised (C:\a\ is not C:\a).
  bool IsSamePath(const RvPath& other) const;
  bool IsSamePath(const CString& other) const { return IsSamePath(RvPath(other)); }
  bool IsSamePath(LPCSTR other) const { return IsSamePath(RvPath(other)); }
  bool IsOtherPath(const RvPath& other) const { return !IsSamePath(other); }
  bool IsDirectlyIn(const RvPath& folder) const;
  // True when `folder` is a folder above this path (not the path itself).
  bool IsInside(const RvPath& folder) const;
  CString GetCommonPrefix(const RvPath& other) const;
  CString GetCommonPrefix(LPCSTR other) const { return GetCommonPrefix(RvPath(other)); }
  bool GetRelativePathTo(LPCSTR target, CString& relative) const;
  bool MakeRelativePath(const RvPath& target, RvPath& relative) const;

  static bool Combine(const RvPath& base, const RvPath& relative, RvPath& out);
  static RvPath CommonFolderOf(const CString& first, const CString& second);

 private:
  void Clear();
  void Rebuild() { m_full = m_drive + m_folder + m_title + m_extension; }
  void ParseLocal(const std::string& text, bool withDrive);

  CString m_drive;
  CString m_folder;
  CString m_title;
  CString m_extension;
  CString m_full;
};

}  // namespace RvOSAL
