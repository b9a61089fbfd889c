#pragma once
// The monitor output's volume fader on its own. It moves the same
// process-wide volume as the equaliser's volume fader, so either dialog
// shows where the other left it.

#include "playback/service/CMasterEqualiser.h"
#include "ui/dialogs/CTessoDlg.h"

class CVolumeDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 6384;
  static constexpr int kVolumeLabel = 6120, kVolumeFader = 6118;

  // `sound` may be null: the fader still keeps the volume, nothing sounds.
  CVolumeDlg(IMasterSound* sound, CWnd* parent);
  BOOL CreateModeless(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\VolumeDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CMasterEqualiser m_equaliser;
};
