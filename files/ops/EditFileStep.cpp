/*
 * Takes each source to its target with one shell request per item, so that a picture's edit file
 * and kept original go with it. RunEditFileSteps first looks at the items on disk, gives the
 * journal a batch of those with something to follow, and only then runs the steps in order. A step
 * with an edit file moves that first, then the picture, then calls back for the kept original, and
 * closes its journal entry last.
 */
#include "files/ops/EditFileStep.h"

#include "app/shell/ShellFileOperation.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/EditFileJournal.h"
#include "files/ops/KeptOriginalFollow.h"
#include "files/paths/PathTexts.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"

namespace {

// One path as the shell's list takes it: a folder without its trailing
// backslash, ended by a zero, and the list's final zero.
std::string ShellItem(const CTessoPath& path) {
  // The length test spares a drive's root: "C:\Photos\" loses its backslash, but "C:\" has three
  // characters and keeps it.
  std::string text = path.GetFullPath().str();
  while (text.size() > 3 && text.back() == '\\') text.pop_back();
  return text + '\0';
}

}  // namespace

EditFileStep::EditFileStep(DWORD operation, const CTessoPath& source, const CTessoPath& target)
    : m_operation(operation), m_source(source.GetFullPath().str()), m_target(target.GetFullPath().str()) {
  // A step that returns here keeps m_hasEditFile false, so Run sends the shell request through
  // alone.
  if (GetFileTypeOfExtension(m_source.c_str()) != FileTypePicture || m_target.empty()) return;
  m_sourceEdit = EditSideFilePath(m_source.c_str());
  m_targetEdit = EditSideFilePath(m_target.c_str());
  m_hasEditFile = !m_sourceEdit.empty() && !m_targetEdit.empty() && PathFileExists(m_sourceEdit.c_str());
}

bool EditFileStep::EditFileTargetFree(const SHFILEOPSTRUCT& request) const {
  // When both edit paths are the same, the file found there is the source's own and stands in
  // nobody's way.
  if (!PathFileExists(m_targetEdit.c_str()) || IsSamePath(m_sourceEdit.c_str(), m_targetEdit.c_str())) return true;
  // The edits of a picture the user lets this one replace go with it.
  return (request.fFlags & FOF_NOCONFIRMATION) && PathFileExists(m_target.c_str()) && !IsSamePath(m_source.c_str(), m_target.c_str());
}

// The step's own operation serves both directions, so a move is taken back by swapping the two
// paths.
int EditFileStep::MoveEditFile(const std::string& from, const std::string& to) const {
  const std::string fromList = from + '\0';
  const std::string toList = to + '\0';
  SHFILEOPSTRUCT request{};
  request.wFunc = m_operation;
  request.pFrom = fromList.c_str();
  request.pTo = toList.c_str();
  request.fFlags = FOF_NOERRORUI | FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
  return ShellFileOperation(&request);
}

int EditFileStep::Run(SHFILEOPSTRUCT request, EditFileJournal* journal, int entry,
                      const std::function<void()>& arrived) {
  if (entry < 0) journal = nullptr;
  if (!m_hasEditFile) {
    if (journal) journal->StartStep(entry);
    const int status = ShellFileOperation(&request);
    if (status == 0 && arrived) arrived();
    if (journal) journal->EndStep(entry);
    return status;
  }
  // Refused before StartStep, so no entry is opened for a step that changed nothing.
  if (!EditFileTargetFree(request)) return ERROR_ALREADY_EXISTS;
  if (journal) journal->StartStep(entry);
  const int moved = MoveEditFile(m_sourceEdit, m_targetEdit);
  if (moved != 0) {
    if (journal) journal->EndStep(entry);
    return moved;
  }
  const int status = ShellFileOperation(&request);
  if (status == 0 && arrived) arrived();
  if (status != 0) {
    // After a copy the source's edit file still stands, so undoing means deleting the new one; a
    // move or rename has to bring it back.
    const bool undone = m_operation == CMediaFileOperation::OpCopy
                            ? DeleteFile(m_targetEdit.c_str()) != FALSE
                            : MoveEditFile(m_targetEdit, m_sourceEdit) == 0;
    if (!undone && journal) {
      // Returning without EndStep leaves the entry open, because the edit file could not be put
      // back.
      journal->KeepForRecovery();
      return status;
    }
  }
  if (journal) journal->EndStep(entry);
  return status;
}

int RunEditFileSteps(DWORD operation, const std::vector<CTessoPath>& sources, const std::vector<CTessoPath>& targets,
                     const SHFILEOPSTRUCT& request) {
  std::vector<EditFileStep> steps;
  std::vector<KeptOriginalFollow> kept;
  std::vector<int> entries;
  EditFileJournal::Batch batch;
  batch.operation = operation;
  for (size_t i = 0; i < sources.size() && i < targets.size(); ++i) {
    steps.emplace_back(operation, sources[i], targets[i]);
    kept.emplace_back(operation, sources[i]);
    // A picture's kept original, and those of a folder's pictures, must
    // follow as surely as the edits.
    const bool recorded = steps.back().HasEditFile() || kept.back().Any();
    // With three items of which the second has nothing to follow, the entries are 0, -1 and 1,
    // matching a batch of two pairs.
    entries.push_back(recorded ? static_cast<int>(batch.entries.size()) : -1);
    if (recorded) batch.entries.push_back({sources[i].GetFullPath().str(), targets[i].GetFullPath().str()});
  }
  EditFileJournal journal;
  // Without its record (the data folder's drive full) the batch still runs:
  // only a kill inside one step could then part a picture from its edits.
  const bool recorded = !batch.entries.empty() && journal.Begin(batch);
  for (size_t i = 0; i < steps.size(); ++i) {
    SHFILEOPSTRUCT one = request;
    const std::string from = ShellItem(sources[i]);
    const std::string to = ShellItem(targets[i]);
    // The request only points at these texts, so they must live until Run returns.
    one.pFrom = from.c_str();
    one.pTo = to.c_str();
    const int status =
        steps[i].Run(one, recorded ? &journal : nullptr, entries[i], [&] { kept[i].Apply(&targets[i]); });
    if (status != 0) return status;
  }
  return 0;
}
