#pragma once
// "Mix settings": how source B of the video monitor is laid over source A
// and the one or two levels of that mix. The dialog edits slot 17's clip
// settings in place, so the engine shows every change at once; Cancel puts
// the whole block back as it was.

#include "effects/core/CEffectBlock.h"
#include "ui/dialogs/CTessoDlg.h"

class IVideoArrangement;

class CVideoMixerDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 704;
  enum : int { kFirstBar = 1557, kFirstText = 1561, kSecondBar = 1558, kSecondText = 1564, kSwapSources = 4423 };
  struct ModeButton {
    int id;
    uint32_t mode;
  };
  static const ModeButton kModes[10];

  // `song` exchanges the sources; it may be null.
  CVideoMixerDlg(CEffectBlock* settings, IVideoArrangement* song, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The block's field that holds the first or second level of a mode; -1
  // for none.
  static int FirstLevelField(uint32_t mode);
  static int SecondLevelField(uint32_t mode);

 private:
  void ChooseMode(uint32_t mode);
  void ShowLevels();
  void ShowLevel(int bar, int text, int value);
  void CheckModes();
  void OnLevelMoved(int bar);

  CEffectBlock* m_settings;
  CEffectBlock m_saved;
  IVideoArrangement* m_song;
};
