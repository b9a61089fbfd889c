#pragma once
// The main window's own shortcut commands: each calls one operation of the
// main window, the photo editor's hub, the rendering engine or the
// performance window on the modes of its mask, and does nothing while that
// object does not exist. The window that had the key plays no part.
#include "app/shortcuts/CActionRoutableBase.h"

class CCallCommand : public CActionRoutableBase {
 public:
  CCallCommand(const char* name, const char* defaultKey, int group, int modeMask, int descriptionId = 0,
               int commandId = 0, int dialogId = 0)
      : CActionRoutableBase(name, defaultKey, group, commandId, descriptionId, dialogId), m_modeMask(modeMask) {}

  void Execute(int mode, HWND) override {
    if (mode & m_modeMask) Act(mode);
  }
  int GetModeMask() const { return m_modeMask; }

 protected:
  virtual void Act(int mode) = 0;

 private:
  int m_modeMask;
};

class CCallVideomonitorESC : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallStartStopSelected : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallActivatePerformanceDialog : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallSavePerformanceDialog : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallNextDBSearchResult : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallPrevDBSearchResult : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallActivateVidDesc : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallNaviOpenNext : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

class CCallNaviOpenPrev : public CCallCommand {
 public:
  using CCallCommand::CCallCommand;

 protected:
  void Act(int mode) override;
};

// Pans the zoomed view one step in a fixed direction.
class CCallMoveZoom : public CCallCommand {
 public:
  CCallMoveZoom(const char* name, const char* defaultKey, int group, int modeMask, int dx, int dy)
      : CCallCommand(name, defaultKey, group, modeMask), m_dx(dx), m_dy(dy) {}

 protected:
  void Act(int mode) override;

 private:
  int m_dx;
  int m_dy;
};

class CCallMoveZoomLeft : public CCallMoveZoom {
 public:
  CCallMoveZoomLeft(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, -1, 0) {}
};

class CCallMoveZoomRight : public CCallMoveZoom {
 public:
  CCallMoveZoomRight(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, 1, 0) {}
};

class CCallMoveZoomUp : public CCallMoveZoom {
 public:
  CCallMoveZoomUp(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, 0, -1) {}
};

class CCallMoveZoomDown : public CCallMoveZoom {
 public:
  CCallMoveZoomDown(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, 0, 1) {}
};

class CCallMoveZoomLeftUp : public CCallMoveZoom {
 public:
  CCallMoveZoomLeftUp(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, -1, -1) {}
};

class CCallMoveZoomLeftDown : public CCallMoveZoom {
 public:
  CCallMoveZoomLeftDown(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, -1, 1) {}
};

class CCallMoveZoomRightUp : public CCallMoveZoom {
 public:
  CCallMoveZoomRightUp(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, 1, -1) {}
};

class CCallMoveZoomRightDown : public CCallMoveZoom {
 public:
  CCallMoveZoomRightDown(const char* name, const char* defaultKey, int group, int modeMask)
      : CCallMoveZoom(name, defaultKey, group, modeMask, 1, 1) {}
};

class CCallWhiteBalance : public CCallCommand {
 public:
  CCallWhiteBalance(const char* name, const char* defaultKey, int group, int modeMask, int descriptionId, int value)
      : CCallCommand(name, defaultKey, group, modeMask, descriptionId), m_value(value) {}
  int GetValue() const { return m_value; }

 protected:
  void Act(int mode) override;

 private:
  int m_value;
};

// The quick-optimisation commands of the photo editor's panels, each tied to
// the panel button it stands for.
class CCallNaviOpti : public CCallCommand {
 public:
  CCallNaviOpti(const char* name, const char* defaultKey, int group, int modeMask, int descriptionId, int commandId,
                int dialogId)
      : CCallCommand(name, defaultKey, group, modeMask, descriptionId, commandId, dialogId) {}
};

class CCallNaviOptiWhiteBalance : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiSepia : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiBlackWhite : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiSetRedEyeRect : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiAlignHorizon : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiBeginRect : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiBeginAssignRect : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiResetEffects : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiFixEffects : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};

class CCallNaviOptiApplyAll : public CCallNaviOpti {
 public:
  using CCallNaviOpti::CCallNaviOpti;

 protected:
  void Act(int mode) override;
};
