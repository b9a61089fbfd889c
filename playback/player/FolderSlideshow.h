#pragma once
// The engine's slideshow source as the program serves it: its dialog opens
// with the process-wide slide settings, which take the chosen seconds,
// fade and proportions; the chosen folder's photos then go by as the
// explorer's slideshow, or the one chosen picture shows.

#include <string>
#include <vector>

#include "engine/core/EngineServices.h"

class CWnd;

namespace folder_slideshow {

// Runs the dialog on `values.path` and the default slide settings; false
// when cancelled. GUI thread.
bool Ask(FolderSlideshow& values, CWnd* parent = nullptr);
// The values become the default slide settings; `pictures` (at least one)
// are the folder's photos for the whole folder, else the picture to show.
void Start(const FolderSlideshow& values, const std::vector<std::string>& pictures);
// The dialog's seconds, fade and proportions in the default slide settings.
void TakeSettings(const FolderSlideshow& values);

}  // namespace folder_slideshow
