#include "foundation/paths/RvPath.h"

#include <cstring>

#include "foundation/paths/RvPathText.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"

namespace RvOSAL {

namespace {

constexpr size_t kPartLimit = 255;
constexpr size_t kDriveLimit = 2;

// Cuts to at most `limit` bytes without splitting a UTF-8 character.
std::string CutTo(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(const std::string& text, size_t from = 0) {
  for (size_t i = text.size(); i > from; --i)
    if (IsSeparator(text[i - 1])) return i - 1;
  return std::string::npos;
}

// The platform canonicaliser into its 260-character buffer.
bool CanonicalText(const CString& text, CString& out) {
  char buffer[MAX_PATH] = {};
  if (!PathCanonicalize(buffer, text)) return false;
  out = buffer;
  return true;
}

int CsidlOfKind(int kind) {
  static constexpr int kTable[26] = {
      CSIDL_APPDATA,        CSIDL_COMMON_APPDATA,    CSIDL_COMMON_DOCUMENTS, CSIDL_COMMON_PROGRAMS,
      CSIDL_COMMON_STARTMENU, CSIDL_COMMON_STARTUP,  CSIDL_COMMON_TEMPLATES, CSIDL_COOKIES,
      CSIDL_DESKTOP,        CSIDL_DESKTOPDIRECTORY,  CSIDL_DRIVES,           CSIDL_FAVORITES,
      CSIDL_FONTS,          CSIDL_INTERNET_CACHE,    CSIDL_LOCAL_APPDATA,    CSIDL_MYMUSIC,
      CSIDL_MYPICTURES,     CSIDL_PERSONAL,          CSIDL_PROFILE,          CSIDL_TEMPLATES,
      CSIDL_PROGRAM_FILES,  CSIDL_PROGRAM_FILES_COMMON, CSIDL_SYSTEM,        CSIDL_WINDOWS,
      CSIDL_NETWORK,        CSIDL_NETHOOD,
  };
  return kind >= 0 && kind < 26 ? kTable[kind] : CSIDL_DESKTOP;
}

}  // namespace

RvPath::~RvPath() = default;

RvPath RvPath::RvPathSpecialFolder(int kind) {
  RvPath path;
  char buffer[MAX_PATH] = {};
  bool found = false;
  if (kind == kTemp) {
    const DWORD n = GetTempPath(MAX_PATH, buffer);
    found = n > 0 && n < MAX_PATH;
  } else {
    found = SHGetSpecialFolderPath(nullptr, buffer, CsidlOfKind(kind), FALSE) != FALSE;
  }
  if (!found) return path;
  CString text(buffer);
  AddTrailingBackslash(text);
  path.SetPath(text);
  return path;
}

RvPath RvPath::RvPathDrive(int driveIndex) {
  RvPath path;
  path.SetPath(DriveNumberToText(driveIndex));
  return path;
}

void RvPath::Clear() {
  m_drive.Empty();
  m_folder.Empty();
  m_title.Empty();
  m_extension.Empty();
  m_full.Empty();
}

RvPath& RvPath::Assign(const RvPath& other) {
  if (&other != this) *this = other;
  return *this;
}

RvPath& RvPath::SetPathText(LPCSTR text) { return SetPath(CString(text ? text : "")); }

// The local rule: optional two-character drive, folder up to the last
// separator, extension from the last dot of the name.
void RvPath::ParseLocal(const std::string& text, bool withDrive) {
  size_t start = 0;
  if (withDrive && text.size() >= 2 && text[1] == ':') {
    m_drive = CString(CutTo(text.substr(0, 2), kDriveLimit));
    start = 2;
  }
  const size_t sep = LastSeparator(text, start);
  std::string name;
  if (sep != std::string::npos) {
    m_folder = CString(CutTo(text.substr(start, sep + 1 - start), kPartLimit));
    name = text.substr(sep + 1);
  } else {
    name = text.substr(start);
  }
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    m_title = CString(CutTo(name.substr(0, dot), kPartLimit));
    m_extension = CString(CutTo(name.substr(dot), kPartLimit));
  } else {
    m_title = CString(CutTo(name, kPartLimit));
  }
}

RvPath& RvPath::SetPath(const CString& source) {
  const std::string text = source.str();
  Clear();
  if (text.empty()) return *this;
  if (PathIsUNC(text.c_str())) {
    if (PathIsUNCServerShare(text.c_str())) {
      m_drive = source;
      m_folder = "\\";
    } else if (PathIsUNCServer(text.c_str())) {
      m_drive = source;
    } else {
      LPCSTR rest = PathSkipRoot(text.c_str());
      size_t root = rest ? static_cast<size_t>(rest - text.c_str()) : text.size();
      // The drive ends before the root's trailing backslash.
      size_t driveEnd = root;
      if (driveEnd > 0 && text[driveEnd - 1] == '\\') --driveEnd;
      m_drive = CString(text.substr(0, driveEnd));
      ParseLocal(text.substr(driveEnd), false);
    }
  } else if (PathIsURL(text.c_str())) {
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos) {
      m_drive = source;  // "mailto:x" and the like name no folder
    } else {
      const size_t hostStart = scheme + 3;
      size_t first = std::string::npos;
      for (size_t i = hostStart; i < text.size(); ++i)
        if (IsSeparator(text[i])) {
          first = i;
          break;
        }
      if (first == std::string::npos) {
        m_drive = source;
      } else {
        m_drive = CString(text.substr(0, first));
        const size_t last = LastSeparator(text, first);
        m_folder = CString(text.substr(first, last + 1 - first));
        const std::string name = text.substr(last + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
          m_title = CString(name.substr(0, dot));
          m_extension = CString(name.substr(dot));
        } else {
          m_title = CString(name);
        }
      }
    }
  } else {
    ParseLocal(text, true);
  }
  Rebuild();
  return *this;
}

bool RvPath::Compose(const CString& driveIn, const CString& folderIn, const CString& titleIn,
                     const CString& extensionIn) {
  CString drive = driveIn, folder = folderIn, title = titleIn, extension = extensionIn;
  RemoveTrailingBackslash(folder);
  AddTrailingBackslash(folder);
  if (!drive.IsEmpty()) {
    if (folder.IsEmpty()) folder = "\\";
    EnsureLeadingBackslash(folder);
    NormalizeDrive(drive);
    const bool unc = drive.GetLength() >= 2 && drive[0] == '\\' && drive[1] == '\\';
    if (unc && drive[drive.GetLength() - 1] == '\\') folder.TrimLeft('\\');
  }
  EnsureLeadingDot(extension);
  if (!extension.IsEmpty()) extension.TrimRight();
  else title.TrimRight();
  SetPath(drive + folder + title + extension);
  return true;
}

bool RvPath::ComposeFromText(LPCSTR drive, LPCSTR folder, LPCSTR title, LPCSTR extension) {
  return Compose(CString(drive ? drive : ""), CString(folder ? folder : ""), CString(title ? title : ""),
                 CString(extension ? extension : ""));
}

bool RvPath::ComposeFromDriveNumber(int driveIndex, LPCSTR folder, LPCSTR title, LPCSTR extension) {
  return ComposeFromText(DriveNumberToText(driveIndex), folder, title, extension);
}

bool RvPath::Decompose(CString& drive, CString& folder, CString& title, CString& extension) const {
  drive = m_drive;
  folder = m_folder;
  title = m_title;
  extension = m_extension;
  return true;
}

bool RvPath::SetDrive(const CString& drive) { return Compose(drive, m_folder, m_title, m_extension); }
bool RvPath::SetDirectory(const CString& folder) { return Compose(m_drive, folder, m_title, m_extension); }
bool RvPath::SetFileTitle(const CString& title) { return Compose(m_drive, m_folder, title, m_extension); }
bool RvPath::SetExtension(const CString& extension) { return Compose(m_drive, m_folder, m_title, extension); }

bool RvPath::SetFileName(const CString& name) {
  const int dot = name.ReverseFind('.');
  if (dot < 0) return Compose(m_drive, m_folder, name, CString());
  return Compose(m_drive, m_folder, name.Left(dot), name.Mid(dot));
}

bool RvPath::Canonicalize() {
  if (m_folder.IsEmpty() || m_folder == "\\") return false;
  CString canonical;
  if (!CanonicalText(m_folder, canonical)) return false;
  AddTrailingBackslash(canonical);
  m_folder = canonical;
  Rebuild();
  return true;
}

bool RvPath::GoToParentFolder() {
  if (m_folder.IsEmpty() || m_folder == "\\") return false;
  CString up = m_folder;
  AddTrailingBackslash(up);
  up += "..";
  CString canonical;
  if (!CanonicalText(up, canonical)) return false;
  AddTrailingBackslash(canonical);
  m_folder = canonical;
  Rebuild();
  return true;
}

bool RvPath::AppendRelative(const RvPath& relative) {
  if (!relative.m_drive.IsEmpty() || HasFileTitle() || HasExtension()) return false;
  CString tail = relative.m_folder;
  EnsureLeadingBackslash(tail);
  CString joined;
  joined.Format("%s.%s", m_folder.GetString(), tail.GetString());
  CString canonical;
  if (!CanonicalText(joined, canonical)) return false;
  return Compose(m_drive, canonical, relative.m_title, relative.m_extension);
}

bool RvPath::AppendFolder(const CString& folder) {
  RvPath relative;
  relative.SetDirectory(folder);
  return AppendRelative(relative);
}

bool RvPath::AppendFolderText(LPCSTR folder) { return AppendFolder(CString(folder ? folder : "")); }

bool RvPath::SetSiblingFolder(LPCSTR nameText) {
  CString name(nameText ? nameText : "");
  AddTrailingBackslash(name);
  if (m_folder.IsEmpty()) return SetDirectory(name);
  EnsureLeadingBackslash(name);
  CString folder;
  folder.Format("%s..%s", m_folder.GetString(), name.GetString());
  if (!SetDirectory(folder)) return false;
  return Canonicalize();
}

CString RvPath::GetLastFolderName() const {
  std::string folder = m_folder.str();
  while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
  const size_t sep = folder.rfind('\\');
  return CString(sep == std::string::npos ? folder : folder.substr(sep));
}

int RvPath::GetDriveNumber() const {
  if (m_drive.GetLength() >= 2 && m_drive[0] == '\\' && m_drive[1] == '\\') return 100;
  return DriveLetterToNumber(m_drive);
}

bool RvPath::IsRoot() const { return PathIsRoot(m_full) != FALSE; }
bool RvPath::IsUNC() const { return PathIsUNC(m_full) != FALSE; }

bool RvPath::IsUNCServer() const {
  CString text = m_full;
  if (m_folder == "\\") text.TrimRight('\\');
  return PathIsUNCServer(text) != FALSE;
}

bool RvPath::IsUNCServerShare() const {
  CString text = m_full;
  if (m_folder == "\\") text.TrimRight('\\');
  return PathIsUNCServerShare(text) != FALSE;
}

bool RvPath::IsURL() const { return PathIsURL(m_full) != FALSE; }
bool RvPath::IsSameRoot(LPCSTR other) const { return PathIsSameRoot(m_full, other ? other : "") != FALSE; }

bool RvPath::IsSamePath(const RvPath& other) const {
  RvPath a(*this), b(other);
  a.Canonicalize();
  b.Canonicalize();
  return a.m_full.CompareNoCase(b.m_full) == 0;
}

bool RvPath::IsDirectlyIn(const RvPath& folder) const {
  RvPath up(*this);
  if (!up.GoToParentFolder()) return false;
  return up.IsSamePath(folder);
}

bool RvPath::IsInside(const RvPath& folder) const {
  if (IsSamePath(folder)) return false;
  return RvPath(GetCommonPrefix(folder)).IsSamePath(folder);
}

CString RvPath::GetCommonPrefix(const RvPath& other) const {
  RvPath a(*this), b(other);
  a.Canonicalize();
  b.Canonicalize();
  char buffer[MAX_PATH] = {};
  PathCommonPrefix(a.m_full, b.m_full, buffer);
  CString prefix(buffer);
  if (prefix.IsEmpty()) return prefix;
  const CString name = GetFileName();
  if (!name.IsEmpty()) {
    const int at = prefix.Find(name);
    if (at >= 0 && at + name.GetLength() == prefix.GetLength()) return prefix;
  }
  AddTrailingBackslash(prefix);
  return prefix;
}

bool RvPath::MakeRelativePath(const RvPath& target, RvPath& relative) const {
  char buffer[MAX_PATH] = {};
  const DWORD fromKind = HasFileTitle() ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DIRECTORY;
  const DWORD toKind = target.HasFileTitle() ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DIRECTORY;
  if (!PathRelativePathTo(buffer, m_full, fromKind, target.m_full, toKind)) {
    relative.SetPathText("");
    return false;
  }
  relative.SetPathText(buffer);
  return true;
}

bool RvPath::GetRelativePathTo(LPCSTR target, CString& relativeText) const {
  RvPath relative;
  if (!MakeRelativePath(RvPath(target), relative)) return false;
  relativeText = relative.GetFullPath();
  return true;
}

bool RvPath::Combine(const RvPath& base, const RvPath& relative, RvPath& out) {
  const bool baseDrive = !base.m_drive.IsEmpty();
  const bool relativeDrive = !relative.m_drive.IsEmpty();
  if (baseDrive && relativeDrive) {
    out.SetPathText("");
    return false;
  }
  if (!baseDrive && !relativeDrive)
    return out.Compose(base.m_drive, base.m_folder + relative.m_folder, relative.m_title, relative.m_extension);
  const RvPath& rooted = baseDrive ? base : relative;
  const RvPath& other = baseDrive ? relative : base;
  CString folder = rooted.m_folder + other.m_folder;
  folder.Replace("\\\\", "\\");
  return out.Compose(rooted.m_drive, folder, other.m_title, other.m_extension);
}

RvPath RvPath::CommonFolderOf(const CString& first, const CString& second) {
  return RvPath(RvPath(first).GetCommonPrefix(RvPath(second)));
}

}  // namespace RvOSAL
