#pragma once
// The base of the output windows: neutral answers for every operation, and
// membership of the registry from construction to destruction.

#include "video/targets/IVideoTarget.h"

class CVideoTarget : public IVideoTarget {
 public:
  CVideoTarget();
  ~CVideoTarget() override;
  CVideoTarget(const CVideoTarget&) = delete;
  CVideoTarget& operator=(const CVideoTarget&) = delete;

  BOOL IsActive() override { return FALSE; }
  BOOL RenderFrame(CVideoEngine*) override { return FALSE; }
  void PassFrameTo(IVideoTarget*) override {}
  void ShowBitmap(const BITMAPINFOHEADER*) override {}
  int GetPriority() override { return -1; }
  HWND GetWindow() override { return nullptr; }
  void Repaint() override {}
};
