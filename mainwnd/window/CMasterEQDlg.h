#pragma once
// The master equaliser: ten band faders, the preset list, a reset button
// and the volume fader of the monitor output, opened and closed by the
// main window's command 34222. Its changes go straight to the play
// engine's master chain (CMasterEqualiser).

#include "app/events/MainWindowCommands.h"
#include "playback/service/CMasterEqualiser.h"
#include "ui/dialogs/CTessoDlg.h"

class CMasterEQDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1398;
  static constexpr UINT kToggleCommand = maincmd::kToggleEqualizer;
  static constexpr int kPresetCombo = 6116, kResetButton = 6117, kPresetsLabel = 6119, kVolumeLabel = 6120,
                       kVolumeFader = 6118, kFirstBandFader = 6121, kLastBandFader = 6130;

  // `sound` may be null: the dialog shows flat bands and changes nothing.
  CMasterEQDlg(IMasterSound* sound, CWnd* parent);
  BOOL CreateModeless(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\MasterEQ.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Escape closes it as the main window's toggle does.
  void OnCancel() override;

  // A fader moved to `position` (the band faders, the volume fader).
  void OnFaderMoved(int id, long position);
  // The preset of `itemData` loads; the faders follow.
  void ApplyPreset(DWORD itemData);
  std::string GetShownPresetName() const;
  CMasterEqualiser& GetEqualiser() { return m_equaliser; }

 private:
  void ShowPresetName();
  void ShowBands(const CMasterEqualiser::TBands& bands);
  long GetTrackPosition(int id) const;
  void SetTrackPosition(int id, long position);

  CMasterEqualiser m_equaliser;
  CWnd* m_owner;
};
