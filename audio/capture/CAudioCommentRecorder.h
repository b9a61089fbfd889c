#pragma once
// "Add audio commentary...": the recording window for photos, made once per
// command beside the list and run pass by pass until it is closed; "<<" and
// ">>" step to the previous or next photo (the list follows), and a
// recording that runs continues into that photo's comment.

#include "audio/capture/IAudioCommentRecorder.h"

class CAudioCommentRecorder : public IAudioCommentRecorder {
 public:
  void Run(const CFileInfoArray& photos, int first, CWnd* list, const std::function<void(int)>& select) override;
};

// Registers the program's one recorder of comments; false unregisters.
void RegisterAudioCommentRecorder(bool on);
