#pragma once
// "Video dialog": attaches a clip to one of the song's two video slots and
// decides how its trigger notes play it: eight frame ranges, continuous or
// step play, endless loop, the jump into the chosen range and velocity as
// brightness. A preview plays the clip with every change. The dialog works
// on a copy of the slot's clip settings, which the caller takes after OK;
// the slot record itself takes the tempo, the root note and the key range.

#include <memory>
#include <string>

#include "effects/core/CEffectBlock.h"
#include "ui/controls/CDDBButton.h"
#include "ui/dialogs/CTessoDlg.h"
#include "video/preview/CAnimateWnd.h"

class CEffectSetupRecord;
class CRV_Fader;
class CTessoSetup;

class CVideoDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 202;
  static constexpr UINT kStopPicture = 286, kPlayPicture = 287, kResetPicture = 288;
  // The frame slider's track, thumb and thumb at its default place.
  static constexpr UINT kSliderTrackPicture = 18022, kSliderThumbPicture = 18023, kSliderDefaultThumbPicture = 236;
  enum : int {
    kLoad = 1197,
    kResetEffects = 1213,
    kRemove = 1232,
    kExchange = 4485,
    kHelp = 1543,
    kStartEdit = 1445,    // 1445-1452
    kStartSpin = 1437,    // 1437-1444
    kEndEdit = 1453,      // 1453-1460
    kEndSpin = 1461,      // 1461-1468
    kRangeCheck = 1534,   // 1534-1541
    kJumpIntoRange = 1148,
    kDivide = 1544,
    kStop = 1208,
    kPlay = 1209,
    kReset = 1211,
    kPlayContinuously = 1158,
    kPlaySteps = 1159,
    kEndlessLoop = 1146,
    kStepSpin = 1188,
    kStepEdit = 1189,
    kVelocity = 1243,
    kTempoEdit = 1190,
    kTempoSpin = 1192,
    kRootSpin = 1524,
    kRootText = 1234,
    kPreview = 1187,
    kSlider = 1191,
    kProperties = 1241,
  };
  static constexpr UINT kHelpTopic = 67079;
  static constexpr COLORREF kBackground = 0xA8B2BC;
  static constexpr char kNoFile[] = "No file loaded";

  // `settings` is the slot's clip settings (copied); `song` owns the slot
  // the block's first word names. Mode 1 or 2 makes the slot video 1 or 2.
  CVideoDlg(const CEffectBlock& settings, const char* initialFolder, int mode, CTessoSetup* song, CWnd* parent);
  ~CVideoDlg() override;

  void GetClipSettings(CEffectBlock& destination) const { destination = m_working; }
  const CEffectBlock& GetWorking() const { return m_working; }
  CEffectSetupRecord* GetSetup() const { return m_setup; }
  const std::string& GetInitialFolder() const { return m_initialFolder; }
  bool HasClip() const { return m_clipPresent; }
  CAnimateWnd& GetPreview() { return m_preview; }
  CRV_Fader* GetFrameSlider() const { return m_slider.get(); }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // "Load AVI..." after the file dialog; false when the file did not open
  // as a clip (the slot then keeps its file record but no streams).
  bool LoadClip(const std::string& path);
  void RemoveClip();

  // "Note:" with the note's name and octave (60 is C3).
  static std::string RootNoteText(int note);
  // A typed frame: the spin's thousands points dropped, then the leading
  // digits; none is 0.
  static int ParseFrameText(const char* text);

 private:
  void ShowTitle(const char* name);
  void HandToPreview() { m_preview.SetClipSettings(m_working); }
  void EnableRanges();
  void OnRangeEdit(int id);
  void OnRangeSpin(int id);
  void Divide();
  void Jump(int frame);
  void SetSpin(int id, int low, int high, int position);
  int Checked(int id);
  void SetChecked(int id, bool on);
  void ReleaseClip();
  void ChooseFile();
  void ResetEffects();

  CEffectBlock m_working;
  std::string m_initialFolder;
  CTessoSetup* m_song;
  CEffectSetupRecord* m_setup = nullptr;
  CAnimateWnd m_preview;
  // The frame slider over the template's place for it.
  std::unique_ptr<CRV_Fader> m_slider;
  // Stop, Play and Reset.
  CDDBButton m_transport[3];
  bool m_initialising = true;
  bool m_clipPresent = false;
  bool m_hadClipAtOpen = false;
  int m_endlessLoop = 0;
  int m_playSteps = 0;
  HBRUSH m_brush = nullptr;
};
