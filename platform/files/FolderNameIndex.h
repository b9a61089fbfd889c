#pragma once
// Finding a folder's entries by a name spelled in another case. A large
// folder probed for many missing names (edit side files of every photo,
// say) would otherwise be read whole once per probe; its listing is kept
// instead, within a byte limit: on local file systems the kernel reports
// each change of the folder and the listing follows it (a folder filling
// up with an import stays listed), elsewhere it is kept while the folder
// stays unchanged. A folder too large for that limit keeps only the hashes
// of its names, which still answer a missing name without a read.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The entry of `folder` whose name equals `name` ignoring case; the first in
// byte order when several do, so that the choice never depends on the disk.
// When another entry spells the stem of `name` (the name without its
// extension) exactly, only an entry of that very stem is taken: beside
// cat.jpg and Cat.jpg, "cat.jpx" never finds Cat.jpx, the twin's side file.
bool FindEntryNoCase(const std::string& folder, std::string_view name, std::string& found);

// The entries of `folder` named `lead` or `lead` followed by a dot and
// more, ignoring case: what a search for "lead.*" may match (a photo's
// companions, say). False when there are none or the folder cannot be read.
bool FindEntriesLedBy(const std::string& folder, std::string_view lead, std::vector<std::string>& entries);

// Makes the index now, if it is not yet made (see KeepPathConversionForExit).
void MakeFolderNameIndex();

}  // namespace platform
