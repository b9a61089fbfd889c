#pragma once
// Temporary files that a writer makes beside its target and renames into
// place carry the writer's process id right after a marker of their own and
// before a '.' or '-' ("<target>.~<pid>.<random>.tmp"). A writer killed before the rename
// leaves its temporary behind; the next writer of that target, and the
// clean of the folder, remove those whose writer is gone. The temporaries of
// this process and of running ones stay: they may still be written.

#include <string>
#include <string_view>

namespace platform {

// The process id in the form the names carry it.
std::string TemporaryWriterTag();

// Removes the files of `linuxFolder` whose names hold `marker`, then a
// writer's process id, and end with `suffix`, when that process is gone.
// With `unnamedToo`, names with the marker and the suffix but no id (made
// before the names had one) go as well. Returns how many were removed.
int RemoveAbandonedTemporaries(const std::string& linuxFolder, std::string_view marker, std::string_view suffix,
                               bool unnamedToo = false);

}  // namespace platform
