#pragma once
// The Video page's full-screen object: its display-mode values held by a
// CZTDirectDraw, which names their display and runs the adjust dialogs.

#include "ui/options/IDisplayModeChoice.h"
#include "video/exclusive/CZTDirectDraw.h"

class CDisplayModeChoice : public IDisplayModeChoice {
 public:
  CDisplayModeChoice() : m_directDraw(true, CZTDirectDraw::kSetupGroup) {}

  void SetMode(const TDisplayModeValues& mode) override;
  TDisplayModeValues GetMode() const override;
  bool GetModeAndDeviceName(int* width, int* height, int* bitsPerPixel, CString* name) override;
  bool ChooseDeviceAndMode(CWnd* parent) override { return m_directDraw.ChooseDeviceAndMode(parent); }

 private:
  CZTDirectDraw m_directDraw;
};

// Makes the Video page own one (false takes it back).
void RegisterDisplayModeChoiceForOptions(bool on);
