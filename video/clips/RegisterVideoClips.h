#pragma once
// Makes the clip dialogs the main window's video setup editor and the
// engine's question for its stream address.

#include <functional>
#include <string>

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

}  // namespace video_clips
