#pragma once
// A picture copied, moved or renamed by the shell in one step with its edit
// file (".jpx"): the edit file goes first, the picture after it, and the
// edit file comes back when the picture fails, so a picture never stands
// under one name and its edits under another. An edit file that stands at
// the new name for another picture is never replaced: the step is refused.
// What else must follow the picture (its kept original) is done inside the
// step, so that a kill before it is done leaves the step open for the
// journal to finish.

#include <functional>
#include <string>
#include <vector>

#include "platform/files/ShellFileOperation.h"

class CTessoPath;
class EditFileJournal;

class EditFileStep {
 public:
  EditFileStep(DWORD operation, const CTessoPath& source, const CTessoPath& target);

  // Whether an edit file travels with the picture (so the step is recorded).
  bool HasEditFile() const { return m_hasEditFile; }
  // The shell's result for the picture (0 = done, with its edit file).
  // `request` names the picture alone; `journal` (may be null) records the
  // step as its entry `entry` (-1: not recorded); `arrived` runs once the
  // picture is at its new place, before the step is recorded as ended.
  int Run(SHFILEOPSTRUCT request, EditFileJournal* journal, int entry, const std::function<void()>& arrived = {});

 private:
  bool EditFileTargetFree(const SHFILEOPSTRUCT& request) const;
  int MoveEditFile(const std::string& from, const std::string& to) const;

  DWORD m_operation;
  std::string m_source, m_target;
  std::string m_sourceEdit, m_targetEdit;
  bool m_hasEditFile = false;
};

// Copies, moves or renames every source to the target of the same index in
// one shell request per item (the shell, too, stops at the first item it
// cannot do and leaves the ones before it done), each picture in one step
// with its edit file, the batch recorded while it runs so that a killed
// program's step is settled later. The first failure's result, or 0.
int RunEditFileSteps(DWORD operation, const std::vector<CTessoPath>& sources, const std::vector<CTessoPath>& targets,
                     const SHFILEOPSTRUCT& request);
