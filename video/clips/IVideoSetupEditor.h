#pragma once
// Edits the clip of one of the two video slots of the song the rendering
// engine shows: the video dialog, then the slot takes the result. The video
// output registers it at start; while none is registered the commands that
// open it do nothing.

class CWnd;

class IVideoSetupEditor {
 public:
  // Command 1336 (slot 16) and the double clicks on the two event buttons.
  static constexpr unsigned kEditFirstCommand = 1336;
  static constexpr unsigned kFirstEventButton = 1334;
  static constexpr unsigned kSecondEventButton = 1335;
  virtual ~IVideoSetupEditor() = default;
  // Slot 16 with mode 1 or slot 17 with mode 2; modal.
  virtual void EditVideoSetup(int index, int mode, CWnd* mainWindow) = 0;
};

// Null until registered; not owned.
IVideoSetupEditor* GetVideoSetupEditor();
void SetVideoSetupEditor(IVideoSetupEditor* editor);
