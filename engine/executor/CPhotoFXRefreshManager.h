/*
 * Gives each listener interface a hub of its own and ties registration to delivery. Eleven of the
 * thirteen Add methods go through AddAndFire, which puts the listener into its hub and then, if an
 * engine is at hand, runs that group's Fire method; the destructive-mode and panorama hubs only
 * register. The engine is reached through a stored callback, and a null answer skips the immediate
 * delivery, so the listener waits for a later fire. The Remove methods touch the hub alone and
 * need no engine.
 */
#pragma once
// The refresh hubs of the optimisation panels: one listener list per group
// of values. The main window's message 1345 (the engine reported a change)
// runs a refresh pass that pushes every group's current values to its
// listeners; a listener added while a picture is shown gets them at once.
// The panels are never polled, and nothing is held of the engine but the
// way to reach it. GUI thread only.

#include <functional>

#include "app/events/CVideoRefreshListenerAccu.h"
#include "engine/executor/PhotoFXRefreshListeners.h"
#include "foundation/listeners/CListenerAccu.h"

class CVideoEngine;

using CRefreshPhotoFX_BitmapTextListenerAccu = CListenerAccu<IRefreshPhotoFX_BitmapText>;
using CRefreshPhotoFX_GammaListenerAccu = CListenerAccu<IRefreshPhotoFX_Gamma>;
using CRefreshPhotoFX_AutoLevelListenerAccu = CListenerAccu<IRefreshPhotoFX_AutoLevel>;
using CRefreshPhotoFX_ColorPaletteListenerAccu = CListenerAccu<IRefreshPhotoFX_ColorPalette>;
using CRefreshPhotoFX_WhiteBalanceListenerAccu = CListenerAccu<IRefreshPhotoFX_WhiteBalance>;
using CRefreshPhotoFX_BlurSharpListenerAccu = CListenerAccu<IRefreshPhotoFX_BlurSharp>;
using CRefreshPhotoFX_RedEyeListenerAccu = CListenerAccu<IRefreshPhotoFX_RedEye>;
using CRefreshPhotoFX_UndoListenerAccu = CListenerAccu<IRefreshPhotoFX_Undo>;
using CRefreshPhotoFX_RectangleListenerAccu = CListenerAccu<IRefreshPhotoFX_Rectangle>;
using CRefreshPhotoFX_ColorTemperatureListenerAccu = CListenerAccu<IRefreshPhotoFX_ColorTemperature>;
using CRefreshPhotoFX_HueSaturationListenerAccu = CListenerAccu<IRefreshPhotoFX_HueSaturation>;
using CRefreshPhotoFX_DestructiveModeListernerAccu = CListenerAccu<IRefreshPhotoFX_DestructiveMode>;
using CRefreshPhotoFX_PanoramaListernerAccu = CListenerAccu<IRefreshPhotoFX_Panorama>;

// CVazazORShortcutManager builds and owns an instance and lends it to the panels through
// GetRefreshManager.
class CPhotoFXRefreshManager : public CVideoRefreshListener {
 public:
  // How long the picture text may keep a refresh pass waiting.
  static constexpr DWORD kTextWaitMs = 50;

  // The callback must stay callable for the whole life of this object. The shortcut manager passes
  // a lambda over its own this, which holds because it also owns this object.
  explicit CPhotoFXRefreshManager(std::function<CVideoEngine*()> engine);
  ~CPhotoFXRefreshManager() override;

  // The reason bits do not matter: every group is sent.
  void OnVideoRefresh(int reasons) override;

  // In each of these calls the hub and the Fire method must belong to the same group. The compiler
  // matches the listener to the hub, but the parameterless Fire methods share one signature, so a
  // wrong one would compile and refresh another group.
  void AddBitmapTextListener(IRefreshPhotoFX_BitmapText* l) { AddAndFire(m_bitmapText, l, &Self::FireBitmapText); }
  void AddGammaListener(IRefreshPhotoFX_Gamma* l) { AddAndFire(m_gamma, l, &Self::FireGamma); }
  void AddAutoLevelListener(IRefreshPhotoFX_AutoLevel* l) { AddAndFire(m_autoLevel, l, &Self::FireAutoLevel); }
  void AddColorPaletteListener(IRefreshPhotoFX_ColorPalette* l) {
    AddAndFire(m_colorPalette, l, &Self::FireColorPalette);
  }
  void AddWhiteBalanceListener(IRefreshPhotoFX_WhiteBalance* l) {
    AddAndFire(m_whiteBalance, l, &Self::FireWhiteBalance);
  }
  void AddBlurSharpListener(IRefreshPhotoFX_BlurSharp* l) { AddAndFire(m_blurSharp, l, &Self::FireBlurSharp); }
  void AddRedEyeListener(IRefreshPhotoFX_RedEye* l) { AddAndFire(m_redEye, l, &Self::FireRedEye); }
  void AddUndoListener(IRefreshPhotoFX_Undo* l) { AddAndFire(m_undo, l, &Self::FireUndo); }
  void AddRectangleListener(IRefreshPhotoFX_Rectangle* l) { AddAndFire(m_rectangle, l, &Self::FireRectangle); }
  void AddColorTemperatureListener(IRefreshPhotoFX_ColorTemperature* l) {
    AddAndFire(m_colorTemperature, l, &Self::FireColorTemperature);
  }
  void AddHueSaturationListener(IRefreshPhotoFX_HueSaturation* l) {
    AddAndFire(m_hueSaturation, l, &Self::FireHueSaturation);
  }
  // FireDestructiveMode takes the state as an argument and so does not fit AddAndFire's
  // parameterless pointer; a listener added here hears nothing until the next time it is called.
  void AddDestructiveModeListener(IRefreshPhotoFX_DestructiveMode* l) { m_destructiveMode.AddListener(l); }
  void AddPanoramaListener(IRefreshPhotoFX_Panorama* l) { m_panorama.AddListener(l); }

  // Takes the same interface pointer that was added. A plain pointer carries no lifetime, so a
  // panel has to take itself out before it is destroyed.
  void RemoveBitmapTextListener(IRefreshPhotoFX_BitmapText* l) { m_bitmapText.RemoveListener(l); }
  void RemoveGammaListener(IRefreshPhotoFX_Gamma* l) { m_gamma.RemoveListener(l); }
  void RemoveAutoLevelListener(IRefreshPhotoFX_AutoLevel* l) { m_autoLevel.RemoveListener(l); }
  void RemoveColorPaletteListener(IRefreshPhotoFX_ColorPalette* l) { m_colorPalette.RemoveListener(l); }
  void RemoveWhiteBalanceListener(IRefreshPhotoFX_WhiteBalance* l) { m_whiteBalance.RemoveListener(l); }
  void RemoveBlurSharpListener(IRefreshPhotoFX_BlurSharp* l) { m_blurSharp.RemoveListener(l); }
  void RemoveRedEyeListener(IRefreshPhotoFX_RedEye* l) { m_redEye.RemoveListener(l); }
  void RemoveUndoListener(IRefreshPhotoFX_Undo* l) { m_undo.RemoveListener(l); }
  void RemoveRectangleListener(IRefreshPhotoFX_Rectangle* l) { m_rectangle.RemoveListener(l); }
  void RemoveColorTemperatureListener(IRefreshPhotoFX_ColorTemperature* l) { m_colorTemperature.RemoveListener(l); }
  void RemoveHueSaturationListener(IRefreshPhotoFX_HueSaturation* l) { m_hueSaturation.RemoveListener(l); }
  void RemoveDestructiveModeListener(IRefreshPhotoFX_DestructiveMode* l) { m_destructiveMode.RemoveListener(l); }
  void RemovePanoramaListener(IRefreshPhotoFX_Panorama* l) { m_panorama.RemoveListener(l); }

  // The destructive-mode command tells its listeners itself.
  void FireDestructiveMode(int on);

  // The size line of the picture on show: "W x H  -  Visible clip: P%".
  static std::string SizeText(int width, int height, double visiblePercent);

 private:
  using Self = CPhotoFXRefreshManager;
  // The interface type is deduced from both the hub and the listener, so the two must agree
  // exactly; the public Add methods have already converted a panel's pointer to its interface.
  template <typename I>
  void AddAndFire(CListenerAccu<I>& hub, I* listener, void (Self::*fire)()) {
    // Registration comes first, since a fire before it would pass the new listener by.
    hub.AddListener(listener);
    // The Fire method is not told which listener is new, so it serves the group's hub and not just
    // the newcomer: earlier listeners must accept the same values again. A null listener triggers
    // no fire.
    if (listener && Engine()) (this->*fire)();
  }
  CVideoEngine* Engine();

  // These keep the signature void() because AddAndFire takes their address; a parameter added to
  // one would no longer fit.
  void FireBitmapText();
  void FireGamma();
  void FireAutoLevel();
  void FireColorPalette();
  void FireWhiteBalance();
  void FireBlurSharp();
  void FireRedEye();
  void FireUndo();
  void FireRectangle();
  void FireColorTemperature();
  void FireHueSaturation();
  void FirePanorama();

  CRefreshPhotoFX_BitmapTextListenerAccu m_bitmapText;
  CRefreshPhotoFX_GammaListenerAccu m_gamma;
  CRefreshPhotoFX_AutoLevelListenerAccu m_autoLevel;
  CRefreshPhotoFX_ColorPaletteListenerAccu m_colorPalette;
  CRefreshPhotoFX_WhiteBalanceListenerAccu m_whiteBalance;
  CRefreshPhotoFX_BlurSharpListenerAccu m_blurSharp;
  CRefreshPhotoFX_RedEyeListenerAccu m_redEye;
  CRefreshPhotoFX_UndoListenerAccu m_undo;
  CRefreshPhotoFX_RectangleListenerAccu m_rectangle;
  CRefreshPhotoFX_ColorTemperatureListenerAccu m_colorTemperature;
  CRefreshPhotoFX_HueSaturationListenerAccu m_hueSaturation;
  CRefreshPhotoFX_DestructiveModeListernerAccu m_destructiveMode;
  CRefreshPhotoFX_PanoramaListernerAccu m_panorama;
  std::function<CVideoEngine*()> m_engine;
};
