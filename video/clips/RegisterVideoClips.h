#pragma once
// Makes the clip dialogs the main window's video setup editor and the
// engine's questions for its stream address and its video file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CTessoSetup;
class CVideoDlg;
class CWnd;

void RegisterVideoClips(bool on);

namespace video_clips {

// The main window's edit of slot 16 (mode 1) or 17 (mode 2) of `song`:
// the other video slots pause while the video dialog runs; OK puts the
// clip into the slot, or empties the slot when no clip was chosen. `run`
// runs the dialog in place of its DoModal when given.
void EditVideoSetup(CTessoSetup* song, int index, int mode, CWnd* mainWindow,
                    const std::function<INT_PTR(CVideoDlg&)>& run = nullptr);
// The streaming dialog over the main window with `address` in it; false
// when cancelled, the address then unchanged.
bool AskStreamAddress(std::string& address, CWnd* parent = nullptr);
// The file dialog of the video file sources over the main window, offering
// `path`; false when cancelled. Else `path` is the chosen file and
// `record` its player file record.
bool AskVideoFile(std::string& path, std::vector<uint8_t>& record, CWnd* parent = nullptr);

}  // namespace video_clips
