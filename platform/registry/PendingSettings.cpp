/*
 * Outside a batch, an update goes straight to the file through WriteNow. Inside one, it changes
 * the thread's copy of the document and is recorded as steps, and the outermost Commit replays
 * them on the file's current text. Read gives the thread that copy, so it sees its own changes
 * before they are written.
 */
#include "platform/registry/PendingSettings.h"

#include <filesystem>
#include <map>
#include <vector>

#include "platform/registry/LockedUpdate.h"
#include "platform/registry/SettingsBatch.h"

namespace platform {

namespace {

// One change a batch replays on the file as it is at the batch's end.
struct Step {
  enum class Kind { kAddSection, kRemoveSection, kSet, kRemoveKey } kind;
  std::string section, key, value;
};

// The file may have changed since the steps were recorded: removing what is already gone does
// nothing, and setting a key brings back a section that was removed.
void Apply(IniDocument& doc, const Step& step) {
  switch (step.kind) {
    case Step::Kind::kAddSection: doc.AddSection(step.section); break;
    case Step::Kind::kRemoveSection: doc.RemoveSection(step.section); break;
    case Step::Kind::kSet: doc.Set(step.section, step.key, step.value); break;
    case Step::Kind::kRemoveKey: doc.RemoveKey(step.section, step.key); break;
  }
}

// What a change did to the document, as steps that do the same to another
// version of it: only the keys and sections it touched, so that what other
// writers changed meanwhile stays.
void AppendSteps(const IniDocument& before, const IniDocument& after, std::vector<Step>& steps) {
  using Kind = Step::Kind;
  // With a=1, b=2 before and a=1, b=3 after, the one step is to set b. If another writer has since
  // made a=9, the replay keeps it.
  for (const std::string& section : before.SectionNames())
    if (!after.HasSection(section)) steps.push_back({Kind::kRemoveSection, section, {}, {}});
  for (const std::string& section : after.SectionNames()) {
    const bool existed = before.HasSection(section);
    // Setting a key would create the section too, but a new section without keys needs this step
    // to be written at all.
    if (!existed) steps.push_back({Kind::kAddSection, section, {}, {}});
    for (const std::string& key : after.Keys(section)) {
      const auto value = after.Value(section, key);
      if (value && (!existed || before.Value(section, key) != value)) steps.push_back({Kind::kSet, section, key, *value});
    }
    if (existed)
      for (const std::string& key : before.Keys(section))
        if (!after.Value(section, key)) steps.push_back({Kind::kRemoveKey, section, key, {}});
  }
}

struct PendingFile {
  IniDocument doc;  // as the thread sees it
  std::vector<Step> steps;
  bool makeFolder = false;
};

struct ThreadBatch {
  int depth = 0;
  std::map<std::string, PendingFile> files;
};

// Each thread has its own batch, so a SettingsBatch must be opened and committed on the same
// thread.
thread_local ThreadBatch t_batch;

// The change on the file as it is now, under its lock.
bool WriteNow(const std::string& path, bool makeFolder, const std::function<bool(IniDocument&)>& change,
              DWORD& error) {
  // The folder comes first because the lock file is created in it. An error here is ignored, since
  // a folder still missing makes opening the lock fail.
  if (makeFolder) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  }
  return LockedUpdate::Apply(
      path,
      [&change](std::string& text) {
        IniDocument doc = IniDocument::Parse(text);
        if (!change(doc)) return false;
        text = doc.Serialize();
        return true;
      },
      error);
}

}  // namespace

namespace pending_settings {

IniDocument Read(const std::string& path) {
  if (t_batch.depth > 0) {
    // A file the batch has not yet updated has no entry here and is read from disk each time.
    const auto pending = t_batch.files.find(path);
    if (pending != t_batch.files.end()) return pending->second.doc;
  }
  std::string text;
  DWORD error = 0;
  LockedUpdate::Read(path, text, error);
  return IniDocument::Parse(text);
}

bool Update(const std::string& path, bool makeFolder, const std::function<bool(IniDocument&)>& change,
            DWORD& error) {
  // Inside a batch the result is true whatever happens on disk later; a failed write shows only in
  // Commit's result.
  if (t_batch.depth == 0) return WriteNow(path, makeFolder, change, error);
  auto pending = t_batch.files.find(path);
  if (pending == t_batch.files.end()) pending = t_batch.files.emplace(path, PendingFile{Read(path), {}, makeFolder}).first;
  // The change works on a copy, so one that returns false leaves the pending document as it was.
  IniDocument changed = pending->second.doc;
  if (change(changed)) {
    // The steps are taken before the new document replaces the old, as they are the difference
    // between the two.
    AppendSteps(pending->second.doc, changed, pending->second.steps);
    pending->second.doc = std::move(changed);
  }
  return true;
}

}  // namespace pending_settings

SettingsBatch::SettingsBatch() { ++t_batch.depth; }

SettingsBatch::~SettingsBatch() {
  // A failed write goes unnoticed here; a caller that needs the result must call Commit itself.
  if (open_) Commit();
}

bool SettingsBatch::Commit() {
  if (!open_) return true;
  open_ = false;
  // An inner batch only lowers the depth, leaving its changes to the outermost one.
  if (--t_batch.depth > 0) return true;
  std::map<std::string, PendingFile> files;
  // The thread's batch is emptied before writing, so a later batch starts again from the files.
  files.swap(t_batch.files);
  bool written = true;
  for (const auto& [path, file] : files) {
    if (file.steps.empty()) continue;
    const std::vector<Step>& steps = file.steps;
    DWORD error = 0;
    // WriteNow stands before "&& written" so that the remaining files are still written after one
    // fails.
    written = WriteNow(path, file.makeFolder,
                       [&steps](IniDocument& doc) {
                         for (const Step& step : steps) Apply(doc, step);
                         return true;
                       },
                       error) &&
              written;
  }
  return written;
}

}  // namespace platform
