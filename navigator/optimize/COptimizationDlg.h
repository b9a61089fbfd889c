#pragma once
// The base of the optimisation panels: a skinned dialog that never closes
// on Escape but tells its listeners when Escape is released; other keys go
// to the main window's keyboard handler as in every program dialog.

#include "foundation/listeners/CListenerAccu.h"
#include "navigator/optimize/IOptimizationDlg.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CRV_FaderListener;
class CRV_Sender;

class COptimizationDlg : public CRVTessoDialog {
 public:
  COptimizationDlg(UINT templateId, CWnd* parent, const char* helpName);

  bool CloseOnEscape() const override { return false; }
  LRESULT HandleKeyMessage(const MSG& message) override;
  const char* GetHelpName() const { return m_helpName; }
  CListenerAccu<IOptimizationDlg>& GetEscapeListeners() { return m_escape; }

 protected:
  // The panels' sliders run over the engine's whole value range.
  static constexpr long kSliderMin = -32768, kSliderMax = 32767, kSliderStep = 1000;
  static int SliderValue(long position);
  void PrepareSlider(UINT id, CRV_FaderListener* listener);
  // A refresh sets a check without a command.
  void SetCheckQuietly(UINT id, bool check);
  // True when `sender` is the skinned slider, combo or edit `id`.
  bool IsSender(const CRV_Sender& sender, UINT id) const;
  // Once a slider is let go, the hub tells the user when the picture on
  // show cannot be edited.
  static void CheckEditOnRelease(int mouseEvent);
  // True while one of the panel's skinned edits has the focus.
  bool IsEditFocused() const;
  // While a video is loaded a key that nothing took tells the user that
  // only photos are edited.
  static bool IsVideoShown();

 private:
  CListenerAccu<IOptimizationDlg> m_escape;
  const char* m_helpName;
};
