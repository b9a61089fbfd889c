#pragma once
// The base of every skinned dialog: a dialog that draws its own frame. Its
// background is a skin image or colour, its window may have any shape, its
// caption is drawn with a bitmap font, it has title buttons of its own,
// drags and sizes itself by hit testing its own edges, and darkens while a
// modal child has it disabled. Everything it looks like comes from one
// settings record, normally the dialog's skin template, which the designer
// (its base) applies while it loads the dialog's design.
//
// It paints only while its background is erased; with composed drawing on
// it paints into a render context of its own, over which its controls'
// render contexts are composed, and copies the result to the screen.
//
// The desktop drags and sizes a frameless dialog through its answers to
// WM_NCHITTEST. The context-help command answers 0 until the program has a
// help to open.
//
// Like a control, a dialog carries the control base's properties and
// listeners, so that a dialog placed inside another is found and redrawn
// as one of its controls; its background colour as a colour value is
// GetBackgroundColorRef, the property's accessors stay the base's.

#include <memory>
#include <vector>

#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CRgn.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/dialogs/CRVMemoryRCDrawingHandler.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/core/dialogs/CRV_DarkenWndProvider.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"
#include "skin/core/templates/tagsRVBDLGTemplate.h"
#include "skin/render/CRVControlRC.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerMode.h"
#include "skin/render/RegionPoint.h"

class CRV_DIB;
class CRVDCLayer;
class CRVTexFontMapper;

// The framework's context-help command.
constexpr UINT WM_COMMANDHELP = 0x0365;
// What a dialog with wheel reflection sends the window under the cursor.
constexpr UINT WM_RVBDLG_REFLECTED_WHEEL = 0x4E0;

// The WM_PAINT handler of windows that paint while they erase: validates
// the update region and draws nothing.
void PaintNothing(CWnd* window);

class CRV_BeautyDialog : public CDialog,
                         public CRV_UniButtonListener,
                         public CRV_ControlBase,
                         public CRV_BeautyDialogDesigner,
                         public CRV_BeautyDialogDesignerMode,
                         public CRVMemoryRCDrawingHandler,
                         public CRV_DarkenWndProvider {
 public:
  // Creation flags.
  static constexpr BYTE kFontAdjustedTemplate = 0x1;
  static constexpr BYTE kAdaptControlsToFont = 0x2;

  CRV_BeautyDialog();
  CRV_BeautyDialog(UINT templateId, CWnd* parent, BYTE creationFlags = 0);
  ~CRV_BeautyDialog() override;

  void Reset(UINT templateId, CWnd* parent, BYTE creationFlags);
  // The dialog's own id and the ids of its controls by name.
  using CRV_ControlBase::GetControlId;
  using CRV_BeautyDialogDesigner::GetControlId;
  using CDialog::Create;
  using CRV_DarkenWndProvider::Create;
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Settings. ApplySettings is false only without a record.
  bool ApplySettings(const tagsRVBDLGTemplate* settings);
  bool Init(DWORD flags, COLORREF colour, const CRV_DIB* image, const RECT* placement);
  // The previous state of the bits.
  DWORD ModifyFlags(DWORD bits, bool clear);
  DWORD GetFlags() const { return m_flags; }
  COLORREF SetBackgroundColorRef(COLORREF colour);
  COLORREF GetBackgroundColorRef() const { return m_backgroundColour; }
  void SetBackgroundDIB(const CRV_DIB* image, const RECT* placement);
  void SetBackgroundGenericOptions(const tagsRVGUIGenericOptions* options);
  bool SetRegionDIB(const CRV_DIB* image, const tagsRVGUIGenericOptions* options);
  bool SetRegionCorners(int width, int height);
  // Takes effect with the next size change.
  bool SetRegionPoints(const std::vector<RegionPoint>* points);
  bool SetCaptionFont(const tagsRVBDLGCaption* caption);
  // Ignored outside the client rectangle's top and bottom.
  void SetCaptionBarHeight(int height);
  int GetCaptionBarHeight() const { return m_captionBarHeight; }
  void EnableHelp(bool enable) { m_helpEnabled = enable; }
  // Right and top distance of the close button; ignored for null.
  void SetTitleButtonOffsets(const int* offsets);
  // True whenever the flag bit is set; the window is null while the button does not exist.
  bool GetTitleButton(DWORD which, CWnd** button, int* id) const;
  // The rectangle the user sees: without the non-client margins when those are hidden.
  void SetVisibleWindowPos(int x, int y, int width, int height, UINT flags);
  void GetVisibleWindowRect(RECT* rect) const;
  virtual BOOL CheckResource(const void* pointer, DWORD flags, const char* text1, const char* text2);
  virtual bool IsSizable() const;
  DWORD GetSavedStyle(bool extended) const;
  void RemoveDialogFrame();
  void UpdateClientRegion();
  void CreateTitleButtons();
  void PlaceTitleButtons();
  // Skins the close button from a button template of the dialog's skin;
  // false while no skinned button can take the template.
  virtual bool ApplyCloseButtonTemplate(const tagsRVTemplate* record);
  // Makes one title button; null while the toolkit has no skinned button class.
  virtual CWnd* MakeTitleButton(UINT id, const RECT& rect);
  // A button whose extended flags make it close its dialog.
  virtual bool IsCloseButton(CWnd* button) const;
  void OnTitleButtonClicked(UINT id, CWnd* sender);

  // Painting.
  virtual void PaintBackground(CDC* dc, const RECT& rect, const RECT* source, const POINT* destination,
                               bool withCaption);
  virtual void DrawThroughMemoryRC(CDC* dc, const RECT& rect, const RECT& clip);
  virtual int DrawCaptionText(CDC* dc);
  bool DrawBackground(CDC* dc, const RECT& rect);
  bool RebuildBackgroundLayer(CDC* dc, const RECT& rect, bool copy);
  void DeleteBackgroundLayer();
  void BlitBackgroundLayer(CDC* target, const RECT& rect);
  int RebuildWindowRegion();
  void RedrawComposedControls();
  bool UpdateAfterResize(UINT type, int cx, int cy);
  bool IsRenderContextDirty() const { return (m_rcDirty & 1) != 0; }
  CRVControlRC& GetRenderContext() { return m_rc; }

  // Keyboard.
  virtual bool OnKeyDown(UINT key);
  virtual bool OnSpaceKey(int controlId);

  // The drawing handler's requests.
  bool IsCompositionActive() override;
  void InvalidateArea(const RECT& rect) override;
  void InvalidateAll() override;
  void PaintBackground(CDC* target, const RECT& rect) override;

  void OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point) override;

 protected:
  LRESULT OnHitTest(LPARAM lParam);
  void OnMinMaxInfo(MINMAXINFO* info);
  BOOL OnErase(CDC* dc);
  void OnSized(UINT type, int cx, int cy);
  void OnActivated(UINT state, CWnd* other, BOOL minimized);
  void OnEnabled(BOOL enabled);
  void OnDestroyed();
  void DeleteTitleButtons();

 private:
  bool LoadFontAdjustedTemplate();
  void FreeFontAdjustedTemplate();

  UINT m_templateId = 0;
  CWnd* m_parent = nullptr;
  BYTE m_creationFlags = 0;
  DWORD m_flags = 0;
  bool m_frameStylesSaved = false;
  DWORD m_savedStyle = 0;
  DWORD m_savedExStyle = 0;
  HBRUSH m_backgroundBrush = nullptr;
  COLORREF m_backgroundColour = 0xFFFFFFFF;
  std::unique_ptr<CRV_DIB> m_background;
  RECT m_backgroundPlacement{0, 0, 0, 0};
  CRgn m_clientRegion;
  RECT m_clientRegionRect{0, 0, 0, 0};
  RECT m_margins{0, 0, 0, 0};
  std::unique_ptr<CRV_DIB> m_regionImage;
  tagsRVGUIGenericOptions m_regionOptions;
  SIZE m_regionCorners{0, 0};
  std::vector<RegionPoint> m_regionPoints;
  int m_captionBarHeight = 19;
  RECT m_sizingBorders{3, 3, 3, 3};
  CWnd* m_closeButton = nullptr;
  CWnd* m_maximizeButton = nullptr;
  CWnd* m_restoreButton = nullptr;
  CWnd* m_minimizeButton = nullptr;
  int m_titleButtonOffsets[2] = {0, 0};
  tagsRVBDLGCaption m_caption;
  std::unique_ptr<CRVTexFontMapper> m_font;
  tagsRVGUIGenericOptions m_backgroundOptions;
  bool m_helpEnabled = true;
  std::unique_ptr<CRVDCLayer> m_backgroundLayer;
  CRVControlRC m_rc;
  DWORD m_rcDirty = 1;
  std::vector<BYTE> m_adjustedTemplate;
  bool m_adjustedTemplateLoaded = false;
};
