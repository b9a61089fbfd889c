#include "files/ops/EditFileJournal.h"

#include "files/model/EditSideFilePath.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/JournalText.h"
#include "files/ops/KeptOriginalFollow.h"
#include "files/paths/PathTexts.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"

namespace {

constexpr std::string_view kHeader = "Lumira edit-file journal 1\n";
// A record names one batch; batches of more pictures than this are recorded
// in several Executes anyway, and a longer record is not one of ours.
constexpr size_t kMaxEntries = 1000000;

bool ReadPath(std::string_view& text, std::string& path) {
  return journal_text::ReadTextLines(text, "path", path);
}

}  // namespace

std::string EditFileJournal::Folder() { return journal_text::Folder(); }

std::string EditFileJournal::Encode(const Batch& batch) {
  std::string text(kHeader);
  text += journal_text::NumberLine("operation", batch.operation);
  text += journal_text::NumberLine("entries", batch.entries.size());
  for (const Entry& entry : batch.entries)
    for (const std::string* path : {&entry.source, &entry.target}) text += journal_text::TextLines("path", *path);
  return text + journal_text::SumLine(text);
}

bool EditFileJournal::Decode(std::string_view text, Batch& batch) {
  batch = Batch{};
  const std::string_view whole = text;
  if (text.substr(0, kHeader.size()) != kHeader) return false;
  text.remove_prefix(kHeader.size());
  uint64_t operation = 0, count = 0;
  if (!journal_text::ReadNumberLine(text, "operation", operation) ||
      !journal_text::ReadNumberLine(text, "entries", count))
    return false;
  if ((operation != CMediaFileOperation::OpMove && operation != CMediaFileOperation::OpCopy &&
       operation != CMediaFileOperation::OpRename) ||
      count > kMaxEntries || count * 16 > text.size())
    return false;
  batch.operation = static_cast<DWORD>(operation);
  batch.entries.resize(static_cast<size_t>(count));
  for (Entry& entry : batch.entries)
    if (!ReadPath(text, entry.source) || !ReadPath(text, entry.target)) return false;
  const std::string_view body = whole.substr(0, whole.size() - text.size());
  if (!journal_text::ReadSumLine(text, body)) return false;
  // The steps: each started one may be ended; a line cut by the kill is no
  // step. Only the last step can be under way: they run one after another.
  for (;;) {
    uint64_t step = 0;
    if (journal_text::ReadNumberLine(text, "start", step) && step < count) {
      batch.openStep = static_cast<int>(step);
    } else if (journal_text::ReadNumberLine(text, "end", step) && step < count) {
      if (batch.openStep == static_cast<int>(step)) batch.openStep = -1;
    } else {
      break;
    }
  }
  return true;
}

bool EditFileJournal::Begin(const Batch& batch) {
  m_file = journal_text::BeginRecord("edits", Encode(batch), m_path);
  return m_file != nullptr;
}

void EditFileJournal::Append(const char* word, int index) {
  // Written through at once: a killed program's lines stay.
  journal_text::AppendToRecord(m_file, journal_text::NumberLine(word, static_cast<uint64_t>(index)));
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
  for (const std::string& record : journal_text::AbandonedRecords("edits", atStart)) {
    // A record that cannot be read whole is no guide either.
    std::string text;
    journal_text::ReadRecord(record, text);
    Batch batch;
    // A damaged record is no guide; one whose pictures are away waits.
    if (Decode(text, batch) && !Settle(batch)) continue;
    DeleteFileA(record.c_str());
  }
}
