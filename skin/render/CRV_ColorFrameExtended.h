#pragma once
// The graphic renderer of the colour frame: a frame image drawn stretched,
// colour-keyed or through generic drawing options, a graphic separator
// line and a caption from the frame's window text.

#include "skin/render/CRV_ColorFrameGUIBase.h"

class CRV_ColorFrameExtended : public CRV_ColorFrameGUIBase {
 public:
  CRV_ColorFrameExtended();
  ~CRV_ColorFrameExtended() override;

  void Invalidate(CRV_ControlBase* control) override;
  bool IsValid() override;
  unsigned char GetAlpha() const override;
  void SetAlpha(unsigned char alpha) override;
  RGBAColor<short> GetTextColor() const override;
  void SetTextColor(RGBAColor<short> colour) override;
  CRVRect<int> GetTextMargins() const override;
  void SetTextMargins(CRVRect<int> margins) override;
  unsigned int GetTextFormat() const override;
  void SetTextFormat(unsigned int format) override;

  int SetDibFromSource(int kind, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control) override;
  CRVRect<int> GetFrameMargins() const override;
  void SetFrameMargins(CRVRect<int> margins) override;
  int GetCaptionHeight() const override;
  void SetCaptionHeight(int height) override;
  SmartPointer<LOGFONTA> GetFont() const override;
  void SetFont(SmartPointer<LOGFONTA> font) override;
  SmartPointer<tagsRVGUIGenericOptions> GetGenericOptions() const override;
  void SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions> options) override;
  void SetTransparencyColor(RGBAColor<short> colour) override;
  virtual SmartPointer<CRV_DIB> GetFrameDib() const;

  // Where the offset caption goes in a frame of `width` x `height`.
  static RECT OffsetCaptionRect(int width, int height, const CRVRect<int>& offset);

  template <typename T, int Access>
  using ExtProp = conceptual::Property<CRV_ColorFrameExtended, T, Access>;
  ExtProp<SmartPointer<CRV_DIB>, 1> FrameDib;

 protected:
  void Draw(IRVMemoryRC* context, CRV_ControlBase* control) override;

 private:
  struct Look;
  void DrawCaption(HDC dc, const RECT& r, const IRVColorFrameWindow& window);

  CRV_ColorFrameExtended* m_extended = nullptr;
  SmartPointer<Look> m_ext;
};
