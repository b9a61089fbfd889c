#include "files/ops/EditFileJournal.h"

#include <cinttypes>
#include <cstdio>
#include <random>

#include "files/model/EditSideFilePath.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/KeptOriginalFollow.h"
#include "files/paths/PathTexts.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/files/ShellPath.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/ProcessControl.h"

namespace {

constexpr std::string_view kHeader = "Lumira edit-file journal 1\n";
constexpr const char* kSuffix = ".journal";
// A record names one batch; batches of more pictures than this are recorded
// in several Executes anyway, and a longer record is not one of ours.
constexpr size_t kMaxEntries = 1000000;
constexpr size_t kMaxPath = 4096;
constexpr DWORD kMaxRecordSize = 64u << 20;

uint64_t Checksum(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Reads "<word> <number>\n" at the front of `text`.
bool ReadNumberLine(std::string_view& text, std::string_view word, uint64_t& number) {
  if (text.substr(0, word.size()) != word || text.size() <= word.size() || text[word.size()] != ' ') return false;
  size_t at = word.size() + 1;
  number = 0;
  size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
    if (number > (UINT64_MAX - digit) / 10) return false;
    number = number * 10 + digit;
    ++at;
    ++digits;
  }
  // One spelling for each number, so that a record reads back as written.
  if (digits == 0 || (digits > 1 && text[word.size() + 1] == '0') || at >= text.size() || text[at] != '\n')
    return false;
  text.remove_prefix(at + 1);
  return true;
}

bool ReadPath(std::string_view& text, std::string& path) {
  uint64_t length = 0;
  if (!ReadNumberLine(text, "path", length) || length == 0 || length > kMaxPath || text.size() < length + 1 ||
      text[length] != '\n')
    return false;
  path.assign(text.substr(0, length));
  if (path.find('\0') != std::string::npos) return false;
  text.remove_prefix(length + 1);
  return true;
}

// The id of the program that wrote a record: "edits.<pid>.<random>.journal".
int WriterOf(const std::string& name) {
  if (name.rfind("edits.", 0) != 0) return 0;
  int pid = 0;
  for (size_t i = 6; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100000000; ++i)
    pid = pid * 10 + (name[i] - '0');
  return pid;
}

std::string NewRecordName() {
  std::random_device random;
  char name[64];
  std::snprintf(name, sizeof name, "edits.%d.%08x%04x%s", platform::ProcessControl::CurrentProcessId(),
                static_cast<unsigned>(random()), static_cast<unsigned>(random()) & 0xFFFFu, kSuffix);
  return name;
}

}  // namespace

std::string EditFileJournal::Folder() {
  char data[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathA(nullptr, data, CSIDL_APPDATA, TRUE)) return {};
  std::string folder = std::string(data) + "\\Lumira\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  folder += "Journal\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string EditFileJournal::Encode(const Batch& batch) {
  std::string text(kHeader);
  text += "operation " + std::to_string(batch.operation) + "\n";
  text += "entries " + std::to_string(batch.entries.size()) + "\n";
  for (const Entry& entry : batch.entries)
    for (const std::string* path : {&entry.source, &entry.target})
      text += "path " + std::to_string(path->size()) + "\n" + *path + "\n";
  char sum[40];
  std::snprintf(sum, sizeof sum, "sum %" PRIu64 "\n", Checksum(text));
  return text + sum;
}

bool EditFileJournal::Decode(std::string_view text, Batch& batch) {
  batch = Batch{};
  const std::string_view whole = text;
  if (text.substr(0, kHeader.size()) != kHeader) return false;
  text.remove_prefix(kHeader.size());
  uint64_t operation = 0, count = 0;
  if (!ReadNumberLine(text, "operation", operation) || !ReadNumberLine(text, "entries", count)) return false;
  if ((operation != CMediaFileOperation::OpMove && operation != CMediaFileOperation::OpCopy &&
       operation != CMediaFileOperation::OpRename) ||
      count > kMaxEntries || count * 16 > text.size())
    return false;
  batch.operation = static_cast<DWORD>(operation);
  batch.entries.resize(static_cast<size_t>(count));
  for (Entry& entry : batch.entries)
    if (!ReadPath(text, entry.source) || !ReadPath(text, entry.target)) return false;
  const std::string_view body = whole.substr(0, whole.size() - text.size());
  uint64_t sum = 0;
  if (!ReadNumberLine(text, "sum", sum) || sum != Checksum(body)) return false;
  // The steps: each started one may be ended; a line cut by the kill is no
  // step. Only the last step can be under way: they run one after another.
  for (;;) {
    uint64_t step = 0;
    if (ReadNumberLine(text, "start", step) && step < count) {
      batch.openStep = static_cast<int>(step);
    } else if (ReadNumberLine(text, "end", step) && step < count) {
      if (batch.openStep == static_cast<int>(step)) batch.openStep = -1;
    } else {
      break;
    }
  }
  return true;
}

bool EditFileJournal::Begin(const Batch& batch) {
  const std::string folder = Folder();
  std::string linuxPath;
  if (folder.empty()) return false;
  const std::string path = folder + NewRecordName();
  if (!platform::ToLinuxPath(path, linuxPath) ||
      !platform::ReplaceFileContents(linuxPath, Encode(batch), {.mode = 0600}))
    return false;
  m_file = CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    m_file = nullptr;
    DeleteFileA(path.c_str());
    return false;
  }
  m_path = path;
  return true;
}

void EditFileJournal::Append(const char* word, int index) {
  if (!m_file) return;
  // Written through at once: a killed program's lines stay.
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%s %d\n", word, index);
  DWORD written = 0;
  // Behind the record, never over it: the handle starts at the front.
  SetFilePointer(m_file, 0, nullptr, FILE_END);
  WriteFile(m_file, line, static_cast<DWORD>(length), &written, nullptr);
}

void EditFileJournal::StartStep(int index) { Append("start", index); }

void EditFileJournal::EndStep(int index) { Append("end", index); }

EditFileJournal::~EditFileJournal() {
  if (m_file) CloseHandle(m_file);
  if (!m_path.empty() && !m_keep) DeleteFileA(m_path.c_str());
}

bool EditFileJournal::Settle(const Batch& batch) {
  if (batch.openStep < 0 || batch.openStep >= static_cast<int>(batch.entries.size())) return true;
  const Entry& entry = batch.entries[static_cast<size_t>(batch.openStep)];
  // A folder travels without an edit file; a picture's name beside it that
  // happens to match is no edit file of the folder's.
  const auto bare = [](std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
  };
  const auto there = [&](const std::string& path) { return PathFileExists(bare(path).c_str()) != FALSE; };
  const auto isFolder = [&](const std::string& path) {
    const DWORD attributes = GetFileAttributes(bare(path).c_str());
    return path.back() == '\\' || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
  };
  const bool folder = isFolder(entry.source) || isFolder(entry.target);
  const bool settled = folder || SettleEditFile(batch.operation, entry);
  // What reached its new name takes the kept originals along, as the step
  // would have; what is still at its old name keeps them there.
  if ((batch.operation == CMediaFileOperation::OpMove || batch.operation == CMediaFileOperation::OpRename) &&
      !there(entry.source) && there(entry.target)) {
    const CTessoPath source(entry.source.c_str()), target(entry.target.c_str());
    if (folder) {
      KeptOriginalFollow::ArrivedFolder(batch.operation, entry.source, entry.target).Apply(&target);
    } else {
      KeptOriginalFollow kept(batch.operation, source);
      kept.Apply(&target);
    }
  }
  return settled;
}

bool EditFileJournal::SettleEditFile(DWORD operation, const Entry& entry) {
  const std::string sourceSide = EditSideFilePath(entry.source.c_str());
  const std::string targetSide = EditSideFilePath(entry.target.c_str());
  // A new spelling of the same name keeps its edit file either way.
  if (sourceSide.empty() || targetSide.empty() || IsSamePath(sourceSide.c_str(), targetSide.c_str())) return true;
  const bool sourceLeft = PathFileExists(entry.source.c_str());
  // Neither name is there: the drive is away, and the record waits for it.
  if (!sourceLeft && !PathFileExists(entry.target.c_str())) return false;
  if (operation == CMediaFileOperation::OpCopy) {
    // The picture's copy never arrived: its edit file's copy goes.
    if (sourceLeft && !PathFileExists(entry.target.c_str()) && PathFileExists(sourceSide.c_str()) &&
        PathFileExists(targetSide.c_str()))
      return DeleteFile(targetSide.c_str()) != FALSE;
    return true;
  }
  if (sourceLeft) {
    if (PathFileExists(targetSide.c_str()) && !PathFileExists(sourceSide.c_str()))
      return MoveFile(targetSide.c_str(), sourceSide.c_str()) != FALSE;
  } else if (PathFileExists(sourceSide.c_str()) && !PathFileExists(targetSide.c_str())) {
    return MoveFile(sourceSide.c_str(), targetSide.c_str()) != FALSE;
  }
  return true;
}

void EditFileJournal::SettleAbandoned(bool atStart) {
  const std::string folder = Folder();
  if (folder.empty()) return;
  const int self = platform::ProcessControl::CurrentProcessId();
  std::vector<std::string> records;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFileA((folder + "edits.*" + kSuffix).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const int writer = WriterOf(data.cFileName);
    if (writer <= 0) continue;
    if (writer == self ? !atStart : platform::ProcessControl::IsRunning(writer)) continue;
    records.push_back(folder + data.cFileName);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  for (const std::string& record : records) {
    // A record that cannot be read whole is no guide either.
    std::string text;
    if (CRVIniFileIO::ReadFile(record.c_str(), text, kMaxRecordSize) != ERROR_SUCCESS) text.clear();
    Batch batch;
    // A damaged record is no guide; one whose pictures are away waits.
    if (Decode(text, batch) && !Settle(batch)) continue;
    DeleteFileA(record.c_str());
  }
}
