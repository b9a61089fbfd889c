#pragma once
// The recording of spoken comments for photos ("Add audio commentary..."),
// as the main window's command asks for it. The recorder beside this port
// registers itself at start; while none is registered the command records
// nothing.

#include <functional>

class CFileInfoArray;
class CWnd;

class IAudioCommentRecorder {
 public:
  virtual ~IAudioCommentRecorder() = default;
  // Records comments beside `photos`, starting with the one at `first`;
  // "<<" and ">>" step through them, calling `select` with the index the
  // list is to show. `list` is the window (with its parents) that stays
  // disabled while a pass runs. Returns when the recording window closes.
  virtual void Run(const CFileInfoArray& photos, int first, CWnd* list, const std::function<void(int)>& select) = 0;
};

// Null until registered; not owned.
IAudioCommentRecorder* GetAudioCommentRecorder();
void SetAudioCommentRecorder(IAudioCommentRecorder* recorder);
