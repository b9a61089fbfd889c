#pragma once
// Told when the application mode changes between easy and expert.

class CAppModeMgr;

// 1 is easy, 0 expert; every non-zero value counts as easy.
enum eAppMode : int { eAppModeExpert = 0, eAppModeEasy = 1 };

class IAppModeMgr {
 public:
  virtual ~IAppModeMgr() = default;
  virtual void OnAppModeChanged(CAppModeMgr* manager, eAppMode mode) = 0;
};
