#pragma once
// Where a file dialog opens when its caller names no folder: the folder the
// same dialog (known by its title) was last closed in, else the desktop's
// folder for the kind of files it lists (pictures, music, videos), else the
// documents folder. Never the folder the program happened to start in.

#include <string>
#include <vector>

namespace platform {

// `masks`: the filter's patterns ("*.jpg", "*.mp3", ...). Drive form.
std::string FileDialogStartFolder(const std::string& title, const std::vector<std::string>& masks);
void RememberFileDialogFolder(const std::string& title, const std::string& folder);

}  // namespace platform
