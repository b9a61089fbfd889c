#pragma once
// The picture control of the face dialogs. In the normal view it shows a
// photo with its edits fitted into the window (reduced, never enlarged)
// with a frame around every face and the name of the person a face is
// given to; the user selects frames and draws a missing face with a rubber
// band. In the zoom view it shows one rectangle of another control's photo
// and the markers of the eyes and the mouth the user clicked.
//
// The control is also the bitmap the face libraries read: GetData hands
// out the shown photo (bottom-up, 24 bits), so an extraction sees exactly
// the pixels the frames were drawn for. It is a member of its dialog and
// never counted or deleted through the bitmap interface.
//
// Picture coordinates are pixels of the shown photo, y downwards; client
// coordinates are pixels of the window.

#include <list>
#include <memory>

#include "libs/lentix/IGXRBitmap.h"
#include "platform/base/CString.h"
#include "platform/base/DibTypes.h"
#include "platform/mfc/CFont.h"
#include "thumbs/thumbnail/CThumbnailStatic.h"

class CFileInfo;

struct TFaceOrganPoint {
  int pictureX = 0, pictureY = 0;
  int clientX = 0, clientY = 0;
};

// What the control asks its dialog for each frame it draws.
class IFaceCaptionSource {
 public:
  virtual ~IFaceCaptionSource() = default;
  // Whether `box` has a label, its text, and whether it only suggests.
  virtual bool GetFaceCaption(const RECT& box, CString& text, bool& suggestion) = 0;
  // A press and release on a face box without drawing a rectangle.
  virtual void OnFaceBoxClicked(const RECT& /*box*/) {}
};

class CFaceStatic : public CThumbnailStatic, public IGXRBitmap {
 public:
  // Posted to the parent when a rubber band ends: left | top << 16, right |
  // bottom << 16 in picture coordinates, zeros when none was drawn.
  static constexpr UINT kRectDrawnMessage = 32868;
  // Sent for a click in a clickable zoom view: client x | y << 16, picture
  // x | y << 16 (zeros outside the shown picture).
  static constexpr UINT kZoomClickMessage = 32869;
  // The program's marker cursors of the zoom view: an eye, then the mouth.
  static constexpr WORD kEyeCursor = 1228, kMouthCursor = 1229;

  explicit CFaceStatic(bool clickable = false);
  ~CFaceStatic() override;

  // ---- the bitmap the face libraries read ----
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override;

  // ---- picture ----
  // The photo with its stored edits; false (nothing changes) when its
  // header cannot be read or its size is 0.
  bool LoadPicture(CFileInfo* file);
  // A photo already decoded (bottom-up, 24 bits), with the unedited size
  // it was made from.
  void ShowPicture(std::shared_ptr<BITMAPINFOHEADER> dib, SIZE unedited);
  SIZE GetUneditedSize() const { return m_unedited; }
  SIZE GetEditedSize() const { return m_edited; }
  SIZE GetPictureSize() const;
  RECT GetPictureRect() const;
  const BITMAPINFOHEADER* GetPicture() const { return m_picture.get(); }
  // Shares the source's picture and shows `rect` of it (source picture
  // coordinates).
  void ShowZoom(const CFaceStatic& source, const RECT& rect);
  bool IsZoomMode() const { return m_zoomMode; }
  void Clear();

  // ---- face boxes (picture coordinates) ----
  // Kept sorted by left edge, then top edge; an equal box goes after the
  // existing ones. The first box added is selected.
  void AddFaceBox(const RECT& box);
  void SelectFirstBox();
  void SelectBox(const RECT& box);
  RECT GetSelectedBox() const { return m_selected; }
  // The selection passes to the next box, else the one before, else none.
  void RemoveFaceBox(const RECT& box);
  RECT GetNextBox() const;
  RECT GetPreviousBox() const;
  bool HasNextBox() const;
  bool HasPreviousBox() const;
  const std::list<RECT>& GetBoxes() const { return m_boxes; }
  void RedrawBoxes();
  void EnableBoxDrawing(bool enable) { m_drawingEnabled = enable; }
  bool HitTestBox(POINT screen, RECT& box) const;
  // Some box has a caption that is more than a suggestion.
  bool HasNamedFace() const;
  void SetCaptionSource(IFaceCaptionSource* source) { m_captions = source; }

  // ---- markers of the zoom view ----
  void AddOrganPoint(const TFaceOrganPoint& point);
  void RemoveOrganPoint(int pictureX, int pictureY);
  const std::list<TFaceOrganPoint>& GetOrganPoints() const { return m_markers; }

  // ---- rubber band ----
  void BeginRubberBand();
  void StartRubberBandAt(POINT screen);
  bool IsCapturing() const { return m_captureMode; }
  // Whether a drag from `start` to `now` draws a rectangle rather than
  // clicking: more than 3 pixels in both directions.
  static bool StartsRubberBand(POINT start, POINT now);

  // ---- conversions ----
  void ClientRectToPicture(RECT& r) const;
  void ClientPointToZoomPicture(POINT& p) const;
  RECT PictureRectToClient(const RECT& r) const;
  POINT ZoomPictureToClient(POINT p) const;

  // Draws the frames and labels into `dc` (the window DC, or a test's).
  void DrawBoxes(CDC* dc);
  void DrawContent(CDC* dc) override;
  void ClearContent() override;

  // Where the label of a box (client coordinates) goes in a window of
  // `window` size for a text of `text` extent: below it, above it when
  // there is no room below, inside at its bottom when there is none above
  // either; pushed left off the right edge.
  static RECT GetLabelRect(const RECT& box, SIZE text, SIZE window);

  // The left button went up at a client point (the manual face dialog hands
  // its clicks over this way).
  void OnLButtonUp(UINT flags, POINT client);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The shown area for the current view in client coordinates.
  RECT ShownArea() const;
  // The source the view fits: the whole picture or the zoom rectangle.
  SIZE SourceSize() const;
  void DrawRubberBand();
  void OnLButtonDown(POINT client);
  void OnMouseMove(UINT flags, POINT client);
  void OnCaptureChanged();
  bool OnSetCursor();

  SIZE m_unedited{};
  SIZE m_edited{};
  bool m_zoomMode = false;
  bool m_clickable;
  RECT m_zoom{};
  std::list<TFaceOrganPoint> m_markers;
  bool m_captureMode = false, m_buttonDown = false, m_finished = false;
  // A press on the normal view that has not yet moved far enough to draw.
  bool m_dragArmed = false;
  POINT m_dragStart{};
  RECT m_band{};
  std::list<RECT> m_boxes;
  RECT m_selected{};
  CFont m_captionFont;
  bool m_fontCreated = false;
  bool m_drawingEnabled = true;
  RECT m_lastHighlight{};
  std::shared_ptr<BITMAPINFOHEADER> m_picture;
  IFaceCaptionSource* m_captions = nullptr;
};
