#pragma once
// The main window's picture view as the video output provides it: the
// document panel in the list area and the engine's picture source.

#include <memory>

#include "playback/player/IPictureView.h"

class CTabCompoundDocDlg;

class CPictureViewService : public IPictureView {
 public:
  CPictureViewService();
  ~CPictureViewService() override;

  bool CreatePanel(CWnd* area) override;
  void DestroyPanel() override;
  int LayoutPanel(const RECT& client, CRV_RVTLCBaseListbox* list) override;
  bool IsEngineReady() override;
  bool CanShowPicture(const char* path) override;
  bool ShowPicture(const char* path, const char* next) override;
  bool ShowSlide(const char* path, const char* next, const SlideLook& look) override;
  bool ShowOnScreenText(const char* text, UINT milliseconds) override;
  bool FitPicture() override;
  bool SetPictureZoom(double factor) override;
  double GetPictureZoom() override;
  bool FitPictureAlong(bool height) override;
  bool StepPictureZoom(bool in) override;
  bool SelectCropAspect(UINT command) override;
  bool SetStretchSmallPictures(bool on) override;
  std::string GetShownPicture() override;
  bool HasShownEdits() override;
  bool FinaliseShownPicture() override;
  bool DiscardShownEdits() override;
  bool SaveShownPictureAs() override;
  bool IsOutputShown() override;
  bool PrepareForVideo() override;
  bool RequestFullUpdate() override;
  HWND GetPreviewWindow() override;

  CTabCompoundDocDlg* GetPanel() { return m_panel.get(); }

 private:
  std::unique_ptr<CTabCompoundDocDlg> m_panel;
};

// The program's one picture view, registered with the main window.
void RegisterPictureView(bool on);
