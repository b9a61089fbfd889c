#pragma once
// The comment options of the photo on show: its comment, its font, the
// colours of its text, shadow and background, the shadow, the filled background with
// its transparency, and scrolling. Every change shows at
// once on the picture through the engine; only OK writes the comment into
// the photo's tags, once. Cancel gives the picture back the look and the
// comment it had when the dialog opened and writes nothing.

#include <memory>
#include <string>

#include "imaging/record/BitmapTextRenderOptions.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "ui/dialogs/CTessoDlg.h"

class CRV_Fader;
class CVideoEngine;

class CBitmapTextOptionsDlg : public CTessoDlg, public CRV_FaderListener {
 public:
  static constexpr UINT kTemplateId = 24146;
  static constexpr int kFontName = 1002, kFontSize = 1004, kShadow = 1005, kShadowX = 1006, kShadowY = 1008,
                       kComment = 1012, kDrawRect = 646, kAlpha = 5064, kAlphaPercent = 5065, kScroll = 6615,
                       kFontColor = 1010, kShadowColor = 1011, kRectColor = 1013, kSelectFont = 1003;
  // The font's height is kept relative to the width the picture is shown
  // at: width × height / kFontUnitBase pixels.
  static constexpr int kFontUnitBase = 3840;
  static constexpr int kNoEngineWidth = 1024;
  static constexpr int kMaxComment = 256;

  // `engine` may be null: the dialog then only edits its own look.
  CBitmapTextOptionsDlg(const BitmapTextRenderOptions& look, const std::string& comment, CVideoEngine* engine,
                        CWnd* parent);
  ~CBitmapTextOptionsDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\BitmapTextOptionsDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;
  // The skinned transparency fader once the dialog has its window.
  CRV_Fader* GetTransparencyFader() const { return m_alpha; }

  const BitmapTextRenderOptions& GetLook() const { return m_options; }
  const std::string& GetComment() const { return m_comment; }
  // Line breaks are taken out: the picture shows one line.
  static std::string OneLine(const std::string& text);
  // The transparency in per cent of a fader position (0..255).
  static int TransparencyPercent(int position) { return position * 100 / 255; }
  static int PixelHeight(int twips, int displayWidth);
  static int TwipsOfPixels(int pixels, int displayWidth);

 private:
  void PrepareFader();
  void Fill();
  void Take();
  void Apply();
  void ShowPercent(int position);
  // The width the engine shows the picture at.
  int DisplayWidth() const;
  // Points of the screen for a pixel height (the pixels when the screen
  // tells no resolution).
  int ShownSize(int pixels);
  void ShowFont();
  // The system's font dialog on the look's font; true when one was chosen.
  bool PickFont();
  // The look's colour that a colour button sets; null for other controls.
  COLORREF* ColourOf(int button);
  // The system's colour dialog on that colour; true when one was chosen.
  bool PickColour(int button);

  BitmapTextRenderOptions m_options;
  BitmapTextRenderOptions m_openingOptions;
  std::string m_comment;
  std::string m_openingComment;
  CVideoEngine* m_engine;
  bool m_initialised = false;
  // Asked of the screen on first use; -1 when it tells none.
  int m_screenPixelsPerInch = 0;
  // The skin's fader, else one made over the template's place.
  CRV_Fader* m_alpha = nullptr;
  std::unique_ptr<CRV_Fader> m_ownFader;
};
