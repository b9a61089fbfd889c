#pragma once
// The program's own burn dialog for the picture discs made from an album
// or playlist (pictures for television sets, slideshow discs): the files
// dialog with the album's folder layouts ("None", "Like hard disk",
// "Artist - Album"), the audio conversion settings of the songs on the
// disc and the autostart player. 8+3 names and the autostart player
// exclude each other.

#include <memory>

#include "audio/encoders/TEncoderSettings.h"
#include "burn/dialogs/CRomTrackFilesBurnDlg.h"

class CEncFileInfo;

class CRomTrackBurnDlg : public CRomTrackFilesBurnDlg {
 public:
  static constexpr UINT kPlaylistTemplateId = 744;
  static constexpr int kAddJukebox = 4209, kConvertNecessary = 4201, kConvertAll = 4214, kEncoderDetails = 4223,
                       kFormatText = 4358;

  CRomTrackBurnDlg(TAryOfBurnArrays& lists, BOOL dvd, CWnd* parent, CBurnSupport* support);
  ~CRomTrackBurnDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\RomTrackBurnDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Whether the autostart player is installed beside the program.
  static BOOL IsJukeboxAvailable();
  // Forgets the choices kept between dialogs of one run.
  static void ResetKeptChoices();

 protected:
  void FillSettings(TBurnSettings& settings, int speed) override;
  void KeepChoices(bool store) override;
  void ReadControls() override;
  void ShowControls() override;
  void OnShortNames() override;

 private:
  void OnJukebox();
  void OnEncoderDetails();
  void UpdateFormatText();

  TEncoderSettings m_encoderSettings;
  std::unique_ptr<CEncFileInfo> m_target;
  BOOL m_addJukebox = FALSE;
  int m_convertChoice = -1;
  CString m_formatText;
  bool m_jukeboxShown = true;
};
