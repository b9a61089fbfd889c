#pragma once
// The lighter skinned dialog: frame and background painted from one skin
// picture, dragged by any point of its surface, and relaying the mouse
// messages its skinned buttons forward (0x900A + k) to the visible
// children under the point (as 0x9011 + k) while the toolkit's
// mouse-forwarding switch is on. The splash window and the video monitor
// are bitmap dialogs. Its skin is a folder with a "surface.ini" and JPEG
// pictures, with a fallback folder for what the skin lacks.

#include <memory>

#include "platform/mfc/CDialog.h"
#include "skin/render/CIniFile.h"

class CRV_DIB;
class CRV_UniButton;

class CRV_BitmapDialog : public CDialog {
 public:
  // Paint options.
  static constexpr DWORD kPaintFrame = 0x1;
  static constexpr DWORD kPaintBackground = 0x2;
  static constexpr DWORD kFitOnInit = 0x4;
  // Load flags.
  static constexpr DWORD kDragEnabled = 0x1;
  static constexpr DWORD kFitOnLoad = 0x2;
  // Frame slices of the picture.
  static constexpr int kFrameSlice = 3;
  static constexpr int kCaptionSlice = 19;
  static constexpr UINT kFirstForwarded = 0x900A;
  static constexpr UINT kLastForwarded = 0x9010;
  static constexpr UINT kFirstRelayed = 0x9011;

  CRV_BitmapDialog(UINT templateId, CWnd* parent, DWORD paintOptions);
  ~CRV_BitmapDialog() override;

  BOOL CreateModeless();
  // Non-zero when the pictures were loaded (from the fallback folder: 1
  // once its background loads).
  int LoadSkin(const char* path, const char* fallbackPath, const char* name, const char* secondName, DWORD flags);
  void FitToBitmap();
  bool ReadRect(const char* section, const char* key, RECT* rect) const;
  // Creates and skins a button from the "surface" file's entry.
  void SetupButton(const char* section, const char* key, CRV_UniButton* button, UINT id, UINT style, UINT value,
                   const char* text);
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CRV_DIB* GetBackground() const { return m_background.get(); }
  CRV_DIB* GetSecondBitmap() const { return m_second.get(); }
  const CIniFile& GetSkinFile() const { return m_skin; }

 private:
  void PaintFrame();
  LRESULT Relay(UINT message, WPARAM wParam, LPARAM lParam);

  CIniFile m_skin;
  std::unique_ptr<CRV_DIB> m_background;
  std::unique_ptr<CRV_DIB> m_second;
  POINT m_dragOrigin{0, 0};
  UINT m_templateId;
  CWnd* m_parentWindow;
  bool m_dragEnabled = false;
  bool m_dragging = false;
  DWORD m_paintOptions;
};
