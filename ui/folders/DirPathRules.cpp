/*
 * Works on path strings and asks the system only for attributes, matching names and drive types.
 * For completion, MatchingFolders collects and sorts the candidates and CompleteWithName fits the
 * first one to the typed text. The two Check functions turn a text into a Verdict and leave acting
 * on it to the caller; CheckTypedFolder is the stricter one. Nothing is kept between calls.
 */
#include "ui/folders/DirPathRules.h"

#include <algorithm>
#include <string>

#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"

namespace dirpath {

namespace {

// Exactly the bits of the option constants in the header; a new option must be added here too, or
// NormalizeOptions drops it.
constexpr DWORD kKnownOptions = 0xC1FF;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool HasDriveLetter(const CString& text) { return text.GetLength() >= 2 && IsLetter(text[0]) && text[1] == ':'; }
bool IsNetworkPath(const CString& text) { return text.GetLength() >= 2 && text[0] == '\\' && text[1] == '\\'; }

// The position after the last '\', '/' or ':'.
int LastComponentStart(const CString& text) {
  // "C:\Win" gives 3; a text without a separator gives 0, so all of it counts as the component.
  for (int i = text.GetLength() - 1; i >= 0; --i)
    if (text[i] == '\\' || text[i] == '/' || text[i] == ':') return i + 1;
  return 0;
}

// Looks only at the first two characters, so callers check HasDriveLetter first; "D:\Music" is
// tested as "D:\".
bool DriveTest(const CString& text) {
  CString root = text.Left(2) + "\\";
  const UINT type = GetDriveType(root);
  return type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR;
}

// "\\server\share\" of a network path; empty when it names no share.
CString ShareRoot(const CString& text) {
  // The search starts behind the two leading backslashes. For "\\srv\data\x" it finds 5 and then
  // 10, which gives "\\srv\data\"; "\\srv\" ends right after the server and gives an empty result.
  const int serverEnd = text.Find('\\', 2);
  if (serverEnd <= 2) return CString();
  const int shareEnd = text.Find('\\', serverEnd + 1);
  const CString root = shareEnd < 0 ? text : text.Left(shareEnd);
  if (root.GetLength() <= serverEnd + 1) return CString();
  return root + "\\";
}

}  // namespace

bool CompleteWithName(const CString& typed, CString name, Completion& out) {
  const int start = LastComponentStart(typed);
  const CString component = typed.Mid(start);
  if (name.GetLength() <= component.GetLength()) return false;
  const std::string raw = name.GetString();
  if (raw.find(' ') == std::string::npos && std::none_of(raw.begin(), raw.end(), IsLower)) {
    CString rest = name.Mid(1);
    name = name.Left(1) + rest.MakeLower();
  }
  if (!component.IsEmpty()) {
    const int last = component.GetLength() - 1;
    const char typedChar = component[last];
    // With "C:\mU" typed and a folder "MUSIC", the name has become "Music" by now; the typed U
    // differs from its u, so the name turns back into "MUSIC".
    if (typedChar != name[last]) {
      if (IsUpper(typedChar))
        name.MakeUpper();
      else
        name.MakeLower();
    }
  }
  // Only the tail of the name is appended, so the typed characters keep their case: "C:\mU"
  // becomes "C:\mUSIC" with positions 5 to 8 selected.
  out.text = typed + name.Mid(component.GetLength());
  out.selStart = typed.GetLength();
  out.selEnd = out.text.GetLength();
  return true;
}

std::vector<CString> MatchingFolders(const CString& typed) {
  std::vector<CString> names;
  WIN32_FIND_DATA data{};
  // A text ending in a backslash matches everything in that folder; one ending in part of a name
  // matches the names that begin with it.
  HANDLE find = FindFirstFile(typed + "*", &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const CString name(data.cFileName);
    if (name == "." || name == "..") continue;
    names.push_back(name);
  } while (FindNextFile(find, &data));
  FindClose(find);
  std::stable_sort(names.begin(), names.end(),
                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return names;
}

bool CompleteTypedFolder(const CString& typed, Completion& out) {
  if (typed.IsEmpty()) return false;
  const std::vector<CString> names = MatchingFolders(typed);
  // Only the first name is tried: when it is no longer than the typed component, nothing is
  // completed, even if longer names follow.
  return !names.empty() && CompleteWithName(typed, names.front(), out);
}

CString WithoutTrailingBackslash(const CString& text) {
  // A drive root keeps its backslash because "C:" alone means the current folder of that drive.
  if (text.GetLength() < 2 || text.Right(1) != "\\" || text == "\\\\" || IsDriveRoot(text)) return text;
  return text.Left(text.GetLength() - 1);
}

bool IsExistingFolder(const CString& path) {
  if (path.IsEmpty()) return false;
  const DWORD attributes = GetFileAttributes(path);
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
  // as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDriveRoot(const CString& text) { return text.GetLength() == 3 && HasDriveLetter(text) && text[2] == '\\'; }

bool IsValidDrive(const CString& path) { return HasDriveLetter(path) && DriveTest(path); }

CString ExistingStartFolder(CString path) {
  while (!path.IsEmpty() && !IsExistingFolder(path)) {
    const int last = path.ReverseFind('\\');
    if (last < 1) return CString();
    path = path.Left(last);
    // "C:" alone stands for the drive's root.
    if (path.GetLength() == 2 && HasDriveLetter(path)) path += "\\";
  }
  return path;
}

Verdict CheckTypedFolder(const CString& typed) {
  if (typed.GetLength() == 2) {
    if (typed == "\\\\") return Verdict::kNotValidFolder;
    if (HasDriveLetter(typed)) return DriveTest(typed) ? Verdict::kAccept : Verdict::kInvalidDrive;
  }
  if (typed.IsEmpty() || typed == "\\") return Verdict::kAccept;
  if (IsDriveRoot(typed)) return DriveTest(typed) ? Verdict::kAccept : Verdict::kInvalidDrive;
  CString text = typed;
  if (text.Right(1) == "\\") text = text.Left(text.GetLength() - 1);
  const DWORD attributes = GetFileAttributes(text);
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Verdict::kAccept : Verdict::kIsFile;
  // Comes before the offer to create, since a folder cannot be created on a drive that is not
  // there.
  if (HasDriveLetter(text) && !DriveTest(text)) return Verdict::kInvalidDrive;
  if (IsNetworkPath(text)) {
    // A share the drive map does not know is no folder here.
    const CString root = ShareRoot(text);
    if (root.IsEmpty() || GetDriveType(root) == DRIVE_NO_ROOT_DIR || GetDriveType(root) == DRIVE_UNKNOWN)
      return Verdict::kNotValidFolder;
  }
  return Verdict::kAskCreate;
}

Verdict CheckEnteredFolder(const CString& typed) {
  const CString text = WithoutTrailingBackslash(typed);
  if (text.IsEmpty() || text == "\\") return Verdict::kAccept;
  // A server without a share is accepted here without a lookup.
  if (IsNetworkPath(text) && text.Find('\\', 2) < 0) return Verdict::kAccept;
  if ((text.GetLength() == 2 && HasDriveLetter(text)) || IsDriveRoot(text)) return Verdict::kAccept;
  const DWORD attributes = GetFileAttributes(text);
  // An existing file is accepted as well, where CheckTypedFolder answers kIsFile.
  if (attributes != INVALID_FILE_ATTRIBUTES) return Verdict::kAccept;
  if (HasDriveLetter(text) && !DriveTest(text)) return Verdict::kInvalidDrive;
  return Verdict::kAskCreate;
}

WORD NormalizeOptions(DWORD options) {
  options &= kKnownOptions;
  // The order matters, as each step relies on bits set by the one before: kFreeSpaceMB alone
  // (0x80) grows to 0xE8.
  if (options & kFreeSpaceMB) options |= kFreeSpaceKB;
  if (options & kFreeSpaceKB) options |= kFreeSpaceTemplates;
  if (options & kFreeSpaceTemplates) options |= kShowFreeSpace1;
  if (options & kShowFreeSpace2) options |= kShowFreeSpace1;
  return static_cast<WORD>(options);
}

CString FormatThousands(ULONGLONG value) {
  std::string digits = std::to_string(value);
  // Inserting from the right keeps the remaining positions valid: 1234567 becomes "1234.567", then
  // "1.234.567".
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), 1, '.');
  return CString(digits.c_str());
}

CString FreeSpaceText(const CString& format, ULONGLONG freeBytes, WORD options) {
  const int at = format.Find("%d");
  if (at < 0) return format;
  if (options & kFreeSpaceKB) freeBytes >>= 10;
  // The shifts add up, so megabytes need both bits, which NormalizeOptions ensures: 5242880 bytes
  // become 5120 and then 5.
  if (options & kFreeSpaceMB) freeBytes >>= 10;
  return format.Left(at) + FormatThousands(freeBytes) + format.Mid(at + 2);
}

}  // namespace dirpath
