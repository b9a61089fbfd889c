/*
 * Writes and reads the text of journal records and manages their files in the data folder. A
 * writer builds its text from the line functions and hands it to BeginRecord, which returns a
 * handle for AppendToRecord; a later start finds left records through AbandonedRecords and loads
 * them with ReadRecord. The readers consume a string_view from the front and move it on only on
 * success, so a caller can try one kind of line after another.
 */
#include "files/ops/JournalText.h"

#include <cstdio>
#include <random>

#include "foundation/ini/CRVIniFileIO.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/ProcessControl.h"

namespace journal_text {

namespace {

constexpr const char* kSuffix = ".journal";
// A record names one batch or one import; a longer one is not one of ours.
constexpr DWORD kMaxRecordSize = 64u << 20;

// The id of the program that wrote a record of `kind`, 0 for a name of
// another kind.
int WriterOf(const std::string& name, std::string_view kind) {
  // The dot must follow directly, so a kind that is only the beginning of a longer kind does not
  // match.
  if (name.size() <= kind.size() || name.compare(0, kind.size(), kind) != 0 || name[kind.size()] != '.') return 0;
  int pid = 0;
  // The bound stops after nine digits at most, so the number stays below 1000000000 and fits an
  // int. A name without digits gives 0, which AbandonedRecords skips.
  for (size_t i = kind.size() + 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
    pid = pid * 10 + (name[i] - '0');
  return pid;
}

}  // namespace

uint64_t Checksum(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the sum.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string NumberLine(std::string_view word, uint64_t number) {
  return std::string(word) + " " + std::to_string(number) + "\n";
}

std::string TextLines(std::string_view word, const std::string& text) {
  return NumberLine(word, text.size()) + text + "\n";
}

std::string SumLine(std::string_view body) { return NumberLine("sum", Checksum(body)); }

// From "entry 12\nrest" with the word "entry" this gives 12 and leaves "rest".
bool ReadNumberLine(std::string_view& text, std::string_view word, uint64_t& number) {
  if (text.substr(0, word.size()) != word || text.size() <= word.size() || text[word.size()] != ' ') return false;
  size_t at = word.size() + 1;
  uint64_t value = 0;
  size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
    // Tested before the multiplication, so a number beyond 64 bits is refused rather than wrapped.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
    ++at;
    ++digits;
  }
  // A leading zero is refused, so "0" is read but "07" is not; this keeps one spelling for each
  // number.
  if (digits == 0 || (digits > 1 && text[word.size() + 1] == '0') || at >= text.size() || text[at] != '\n')
    return false;
  number = value;
  text.remove_prefix(at + 1);
  return true;
}

bool ReadTextLines(std::string_view& text, std::string_view word, std::string& value, bool allowEmpty,
                   size_t maxLength) {
  std::string_view rest = text;
  uint64_t length = 0;
  // The length is held to maxLength before it is used, and the text must have one more byte than
  // that for the closing line feed. The text itself may contain line feeds, since only its length
  // ends it.
  if (!ReadNumberLine(rest, word, length) || (length == 0 && !allowEmpty) || length > maxLength ||
      rest.size() < length + 1 || rest[length] != '\n')
    return false;
  const std::string_view read = rest.substr(0, length);
  if (read.find('\0') != std::string_view::npos) return false;
  value.assign(read);
  rest.remove_prefix(length + 1);
  text = rest;
  return true;
}

// The sum is compared before the line is taken off, so a mismatch leaves the text where it was.
bool ReadSumLine(std::string_view& text, std::string_view body) {
  std::string_view rest = text;
  uint64_t sum = 0;
  if (!ReadNumberLine(rest, "sum", sum) || sum != Checksum(body)) return false;
  text = rest;
  return true;
}


std::string Folder() {
  char data[MAX_PATH] = {};
  // TRUE asks for the folder to be made when it is missing.
  if (!SHGetSpecialFolderPathA(nullptr, data, CSIDL_APPDATA, TRUE)) return {};
  std::string folder = std::string(data) + "\\Lumira\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  folder += "Journal\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string NewRecordName(std::string_view kind) {
  // The random part keeps two records of one program and kind apart.
  std::random_device random;
  char name[96];
  std::snprintf(name, sizeof name, "%.*s.%d.%08x%04x%s", static_cast<int>(kind.size()), kind.data(),
                platform::ProcessControl::CurrentProcessId(), static_cast<unsigned>(random()),
                static_cast<unsigned>(random()) & 0xFFFFu, kSuffix);
  return name;
}

std::vector<std::string> AbandonedRecords(std::string_view kind, bool atStart) {
  std::vector<std::string> records;
  const std::string folder = Folder();
  if (folder.empty()) return records;
  const int self = platform::ProcessControl::CurrentProcessId();
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFileA((folder + std::string(kind) + ".*" + kSuffix).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return records;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const int writer = WriterOf(data.cFileName, kind);
    if (writer <= 0) continue;
    // A record with this program's own id is taken only at start; later it may belong to a batch
    // still running here. With another id it is taken once that program no longer runs.
    if (writer == self ? !atStart : platform::ProcessControl::IsRunning(writer)) continue;
    records.push_back(folder + data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return records;
}

HANDLE BeginRecord(std::string_view kind, std::string_view text, std::string& path) {
  path.clear();
  const std::string folder = Folder();
  std::string linuxPath;
  if (folder.empty()) return nullptr;
  const std::string made = folder + NewRecordName(kind);
  // The text is complete on disk before the handle is opened, so appended lines always follow a
  // whole first part.
  if (!platform::ToLinuxPath(made, linuxPath) || !platform::ReplaceFileContents(linuxPath, text, {.mode = 0600}))
    return nullptr;
  HANDLE record =
      CreateFileA(made.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (record == INVALID_HANDLE_VALUE) {
    // Without a handle the caller gets null, so the new file is removed rather than left to be
    // found as an abandoned record.
    DeleteFileA(made.c_str());
    return nullptr;
  }
  path = made;
  return record;
}

void AppendToRecord(HANDLE record, std::string_view lines) {
  if (!record || lines.empty()) return;
  DWORD written = 0;
  // Behind the record, never over it: the handle starts at the front.
  SetFilePointer(record, 0, nullptr, FILE_END);
  WriteFile(record, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

bool ReadRecord(const std::string& path, std::string& text) {
  if (CRVIniFileIO::ReadFile(path.c_str(), text, kMaxRecordSize) == ERROR_SUCCESS) return true;
  // Whatever was read before the failure is dropped, so the caller cannot take part of a record
  // for the whole.
  text.clear();
  return false;
}

}  // namespace journal_text
