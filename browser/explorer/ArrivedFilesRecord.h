#pragma once
// Media files another program put into the shown folder get their
// catalogue rows as the folder's listing gives them: the calendar and the
// search find them without the folder being entered again. Runs on the
// watch's worker, one writer for the whole batch, before the lists hear of
// the files; does nothing while no catalogue is open.

#include <string>
#include <vector>

// `paths` are files in drive form.
void RecordArrivedFiles(const std::vector<std::string>& paths);
