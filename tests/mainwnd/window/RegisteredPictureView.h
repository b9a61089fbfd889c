#pragma once
// A picture view registered with the main window for as long as it lives,
// answering as one whose engine runs but that makes no panel; tests derive
// from it for the answers they look at.
#include <string>

#include "playback/player/IPictureView.h"

class RegisteredPictureView : public IPictureView {
 public:
  RegisteredPictureView() { SetPictureView(this); }
  ~RegisteredPictureView() override { SetPictureView(nullptr); }
  bool CreatePanel(CWnd*) override { return false; }
  void DestroyPanel() override {}
  int LayoutPanel(const RECT& client, CRV_RVTLCBaseListbox*) override { return client.top; }
  bool IsEngineReady() override { return true; }
  bool CanShowPicture(const char*) override { return true; }
  bool ShowPicture(const char*, const char*) override { return true; }
  bool ShowOnScreenText(const char*, UINT) override { return false; }
};
