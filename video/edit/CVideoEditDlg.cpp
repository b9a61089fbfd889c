/*
 * Runs the dialog that picks the first and last frame of a video and stores them as markers on the
 * file. A dragged marker arrives through OnMarkerMoved and a typed number through OnTypedFrame;
 * both end in SetMarkerFrame, which updates the texts and asks the worker for the picture. The
 * worker fills the picture buffer in Decode and posts kFrameDecodedMessage, on which the window
 * thread repaints. m_pictureLock guards the buffers and their decoded flags, which both threads
 * use. The video must be open before the worker starts, and the worker must have stopped before
 * the video closes.
 */
#include "video/edit/CVideoEditDlg.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/manager/CTavikQZ.h"
#include "files/manager/PlaybackComponents.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/RvPath.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "video/edit/CVideoFrameWorker.h"
#include "video/files/CVCMFile.h"

// A static of the template that shows one marker's frame.
class CVideoFramePicture : public CWnd {
 public:
  // The paint method arrives as a member pointer because PaintPicture is private to the dialog,
  // which can name it when it creates these pictures.
  CVideoFramePicture(CVideoEditDlg& owner, int marker, void (CVideoEditDlg::*paint)(int, HDC, const RECT&))
      : m_owner(owner), m_marker(marker), m_paint(paint) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // PaintPicture fills the whole client area, so erasing first would only cause flicker.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
      // CPaintDC also validates the dirty area; without that Windows would keep sending WM_PAINT.
      CPaintDC dc(this);
      RECT client{};
      GetClientRect(&client);
      (m_owner.*m_paint)(m_marker, dc.GetSafeHdc(), client);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CVideoEditDlg& m_owner;
  int m_marker;
  void (CVideoEditDlg::*m_paint)(int, HDC, const RECT&);
};

namespace {

using lumira::user::ResourceTable;

constexpr const char* kPointFieldName = "IDC_STC_POINT_FIELD";
constexpr UINT kUsageCategory = 15;

struct VideoEditNamedControl {
  const char* name;
  int id;
};
constexpr VideoEditNamedControl kControls[] = {
    {"IDOK", IDOK},
    {"IDCANCEL", IDCANCEL},
    {"IDC_STC_FIRST_FRAME", CVideoEditDlg::kFirstPicture},
    {"IDC_STC_LAST_FRAME", CVideoEditDlg::kLastPicture},
    {kPointFieldName, CVideoEditDlg::kPointField},
    {"IDC_STC_FIRST_FRAME_TXT", CVideoEditDlg::kFirstPictureText},
    {"IDC_STC_LAST_FRAME_TXT", CVideoEditDlg::kLastPictureText},
    {"IDC_STC_FIRST_FRAME_TIME", CVideoEditDlg::kFirstTime},
    {"IDC_STC_LAST_FRAME_TIME", CVideoEditDlg::kLastTime},
    {"IDC_STC_TXT_FF", CVideoEditDlg::kFirstFrameText},
    {"IDC_STC_TXT_LF", CVideoEditDlg::kLastFrameText},
    {"IDC_EDIT_FIRST_FRAME", CVideoEditDlg::kFirstFrameEdit},
    {"IDC_EDIT_LAST_FRAME", CVideoEditDlg::kLastFrameEdit},
};

// Any id other than the first edit counts as marker 1, so callers pass only the two frame edits.
int MarkerOfEdit(int edit) { return edit == CVideoEditDlg::kFirstFrameEdit ? 0 : 1; }
int EditOfMarker(int marker) { return marker == 0 ? CVideoEditDlg::kFirstFrameEdit : CVideoEditDlg::kLastFrameEdit; }
int TimeOfMarker(int marker) { return marker == 0 ? CVideoEditDlg::kFirstTime : CVideoEditDlg::kLastTime; }
int PictureOfMarker(int marker) { return marker == 0 ? CVideoEditDlg::kFirstPicture : CVideoEditDlg::kLastPicture; }

// The edit's text as a decimal number, as far as it reads as one.
INT64 ReadNumber(const CString& text) { return std::strtoll(text.GetString(), nullptr, 10); }

}  // namespace

// ---- the arithmetic -------------------------------------------------------------------

void CVideoEditDlg::OrderMarkers(INT64& in, INT64& out, INT64 frameCount) {
  // A first frame past the clip would otherwise pull the last frame behind
  // it and leave the in-marker after the out-marker.
  if (frameCount > 0 && in > frameCount - 1) in = frameCount - 1;
  // With 100 frames, markers 50 and 20 become 50 and 51, while equal markers stay equal. A first
  // frame of 150 has already become 99 here, so an out-marker of 30 then moves to 100, the clip's
  // end.
  if (in > out) out = in + 1;
  if (in < 0) in = 0;
  if (out > frameCount) out = frameCount;
}

// The frame becomes milliseconds, then whole 44.1 kHz samples, then 100-ns units. Frame 25 at 25
// frames a second is 1000 ms, 44100 samples and 10,000,000 units. An unknown rate or length gives
// 0.
INT64 CVideoEditDlg::FrameToStreamTime(INT64 frame, double frameRate, INT64 frameCount) {
  if (frameRate <= 0 || frameCount <= 0) return 0;
  const double count = static_cast<double>(frameCount);
  const double samples = static_cast<double>(frame) * (count * 1000.0 / frameRate) / count * 44.1;
  if (!std::isfinite(samples)) return 0;
  const INT64 whole = static_cast<INT64>(std::llround(samples));
  // One sample lasts 100000/441 units, about 226.76. Multiplying first keeps the fraction until
  // the end; dividing first would use 226 and make a second 33,400 units short.
  return whole * 100000 / 441;
}

std::string CVideoEditDlg::TimeText(INT64 frame, double frameRate) {
  // Seconds are cut, not rounded: frame 49 at 25 frames a second reads "00:01", and frame 90000
  // reads "01:00:00".
  const INT64 seconds = frameRate > 0 ? static_cast<INT64>(static_cast<double>(frame) / frameRate) : 0;
  const INT64 minutes = seconds / 60, hours = minutes / 60;
  char text[64];
  if (hours == 0)
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, minutes % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, hours, minutes % 60, seconds % 60);
  return text;
}

// Goes the opposite way to FrameToStreamTime: 0.00441 is the number of 44.1 kHz samples in one
// 100-ns unit. For 250 frames at 25 a second the clip has 441000 samples, so an in-marker of
// 20,000,000 is sample 88200 and frame 50.
void CVideoEditDlg::InitialFrames(INT64 inMarker, INT64 endPosition, double frameRate, INT64 frameCount,
                                  INT64& first, INT64& last) {
  first = 0;
  last = frameCount;
  if (frameRate <= 0 || frameCount <= 0) return;
  const double count = static_cast<double>(frameCount);
  const double total = count * 1000.0 / frameRate * 44.1;
  const double in = static_cast<double>(inMarker) * 0.00441;
  const double out = static_cast<double>(endPosition) * 0.00441;
  // Two zero positions count as no trimming, so the markers keep the whole clip, 0 to frameCount.
  if ((in == 0 && out == 0) || total <= 0) return;
  // Rounding to the nearest frame undoes the loss in the stored units. Frame 1 at 30 frames a
  // second is stored as 333333, which comes back as slightly under 1 and would become frame 0 if
  // cut.
  first = static_cast<INT64>(count * (in / total) + 0.5);
  last = static_cast<INT64>(count * (out / total) + 0.5);
}

// ---- the dialog -------------------------------------------------------------------------

CVideoEditDlg::CVideoEditDlg(CFileInfo* file, CWnd* parent) : CRVTessoDialog(kTemplateId, parent), m_file(file) {
  SetHelpName("VideoEdit");
  // The dialog holds its own reference to the file until the destructor releases it.
  if (m_file) m_file->AddRef();
  CRV_BeautyDialogDesigner::RegisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this), 0);
}

CVideoEditDlg::~CVideoEditDlg() {
  // The order matters: Decode reads m_video on the worker, so the worker ends before CloseVideo.
  // WM_DESTROY stops it too, so Stop can be called more than once.
  StopWorker();
  CRV_BeautyDialogDesigner::UnregisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this));
  if (GetSafeHwnd()) DestroyWindow();
  CloseVideo();
  if (m_file) m_file->Release();
}

int CVideoEditDlg::OpenVideo() {
  // DoModal and OnInitDialog both call this; an open video is kept, while an earlier failure is
  // tried again.
  if (m_openResult == 0) return 0;
  CTavikQZ* files = GetTavikQZ();
  if (!m_file || !files) return m_openResult = CVCMFile::kNoReader;
  VideoFormatInfo format;
  IVideoReader* reader = nullptr;
  m_openResult = files->OpenVideoFile(m_file, &reader, 0, &format, 0);
  if (m_openResult == 0 && !reader) m_openResult = CVCMFile::kNoReader;
  const auto* file = dynamic_cast<CVCMFile*>(reader);
  const BITMAPINFOHEADER* header = file ? file->GetFormatHeader() : nullptr;
  // Later arithmetic divides by the rate and sizes buffers from the header, so a video lacking
  // either, or one without frames, counts as not opened.
  if (m_openResult == 0 && (!header || format.frameCount == 0 || format.framesPerSecond <= 0))
    m_openResult = CVCMFile::kNoReader;
  if (m_openResult != 0) {
    // m_video is not set yet, so CloseVideo would not find this reader; it has to be closed here.
    if (reader) files->CloseVideoFile(reader);
    return m_openResult;
  }
  m_video = reader;
  m_frameRate = format.framesPerSecond;
  m_frameCount = static_cast<INT64>(format.frameCount);
  std::lock_guard guard(m_pictureLock);
  m_frameFormat = *header;
  // The limits keep the size within 32 bits: 16384 by 16384 pixels at 32 bits each take 1 GiB.
  const LONG width = std::clamp<LONG>(m_frameFormat.biWidth, 0, 16384);
  const LONG height = std::clamp<LONG>(std::abs(m_frameFormat.biHeight), 0, 16384);
  // DIB rows are padded to a multiple of four bytes: 350 pixels of 24 bits need 1050 bytes and
  // take 1052.
  const DWORD stride = ((m_frameFormat.biBitCount / 8u) * static_cast<DWORD>(width) + 3u) & ~3u;
  m_frameFormat.biSizeImage = stride * static_cast<DWORD>(height);
  // Each buffer holds a header followed by the pixels, the layout that PaintPicture and
  // GetPictureCentre read.
  for (auto& picture : m_pictures) picture.assign(sizeof(BITMAPINFOHEADER) + m_frameFormat.biSizeImage, 0);
  return 0;
}

void CVideoEditDlg::CloseVideo() {
  if (!m_video) return;
  if (CTavikQZ* files = GetTavikQZ()) files->CloseVideoFile(m_video);
  m_video = nullptr;
  // Any value but 0 means closed: SetMarkerFrame then does nothing and OpenVideo would open the
  // file afresh.
  m_openResult = -1;
}

INT_PTR CVideoEditDlg::DoModal() {
  // Opening comes before the window is made, so a video that cannot be opened never shows a
  // dialog.
  if (OpenVideo() != 0) return kCannotOpen;
  return CRVTessoDialog::DoModal();
}

void CVideoEditDlg::RegisterControls() {
  for (const VideoEditNamedControl& control : kControls) RegisterControl(control.name, control.id, nullptr, this);
}

bool CVideoEditDlg::CreateCutter(int left, int top) {
  // Two paths lead here, the layout's callback and the template fallback in OnInitDialog.
  // Whichever comes first makes the window, and the listener is added just once for it.
  if (m_cutter.GetSafeHwnd()) return true;
  if (!m_cutter.Create(this, kPointField, left, top, m_frameCount)) return false;
  m_cutter.AddCutterListener(this);
  return true;
}

void CVideoEditDlg::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                          const RECT& position, bool, CWnd** window, int* id,
                                          CRVControlTemplateCacheEntry*) {
  if (name != kPointFieldName || m_openResult != 0) return;
  // The template's static carries the same id as the cutter and has to go first, or GetDlgItem
  // could find the wrong window.
  if (CWnd* placeholder = GetDlgItem(kPointField)) placeholder->DestroyWindow();
  if (!CreateCutter(position.left, position.top)) return;
  if (window) *window = &m_cutter;
  if (id) *id = kPointField;
}

void CVideoEditDlg::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  if (name != kPointFieldName) return;
  // Only the window is destroyed; m_cutter is a member and lives as long as the dialog.
  m_cutter.RemoveCutterListener(this);
  if (m_cutter.GetSafeHwnd()) m_cutter.DestroyWindow();
}

BOOL CVideoEditDlg::OnInitDialog() {
  // Filling the edits below can send EN_CHANGE, which OnTypedFrame must not take for typing until
  // the flag is cleared at the end.
  m_initialising = true;
  if (OpenVideo() != 0) {
    CRVTessoDialog::OnInitDialog();
    EndDialog(kCannotOpen);
    return TRUE;
  }
  // The base call may already create the cutter through OnCreateUnknownWindow, hence the test for
  // its window afterwards.
  CRVTessoDialog::OnInitDialog();
  // Without a layout the template's static marks the cutter's place.
  if (!m_cutter.GetSafeHwnd()) {
    if (CWnd* placeholder = GetDlgItem(kPointField)) {
      RECT place{};
      placeholder->GetWindowRect(&place);
      // GetWindowRect gives screen coordinates, but a child window is placed in its parent's
      // client coordinates.
      ScreenToClient(&place);
      placeholder->DestroyWindow();
      CreateCutter(place.left, place.top);
    }
  }
  for (int marker = 0; marker < 2; ++marker) {
    auto picture = std::make_unique<CVideoFramePicture>(*this, marker, &CVideoEditDlg::PaintPicture);
    // A picture that finds no control is dropped and its slot stays null, which the window
    // procedure checks for.
    if (picture->SubclassDlgItem(static_cast<UINT>(PictureOfMarker(marker)), this)) m_pictureWindows[marker] = std::move(picture);
  }
  // The worker must exist before the markers are set, because SetMarkerFrame skips the request
  // without one and the first pictures would be missing.
  StartWorker();
  INT64 first = 0, last = m_frameCount;
  if (m_file) InitialFrames(m_file->m_inMarker, m_file->GetEndPosition(), m_frameRate, m_frameCount, first, last);
  const INT64 frames[2] = {first, last};
  for (int marker = 0; marker < 2; ++marker) {
    m_cutter.SetMarker(marker, frames[marker]);
    // The cutter's SetMarker tells no listener, so the texts, the stored frame and the picture
    // request need this call of their own.
    SetMarkerFrame(marker, frames[marker]);
  }
  if (m_cutter.GetSafeHwnd()) m_cutter.InvalidateRect(nullptr, FALSE);
  ++NamedUsageCounter(kUsageCategory, "VideoEdit");
  m_initialising = false;
  return TRUE;
}

void CVideoEditDlg::StartWorker() {
  // StopWorker keeps the object, so a call after it does not start a new worker.
  if (m_worker) return;
  const HWND self = GetSafeHwnd();
  m_worker = std::make_unique<CVideoFrameWorker>(
      [this](const CVideoFrameRequest& request) { Decode(request.marker, request.frame); },
      [self](int marker) { ::PostMessage(self, kFrameDecodedMessage, static_cast<WPARAM>(marker), 0); });
  m_worker->Start();
}

void CVideoEditDlg::StopWorker() {
  if (m_worker) m_worker->Stop();
}

bool CVideoEditDlg::IsWorkerRunning() const { return m_worker && m_worker->IsRunning(); }

size_t CVideoEditDlg::GetPendingRequests(int marker) const { return m_worker ? m_worker->GetPendingCount(marker) : 0; }

// Runs on the worker. With 250 frames a marker at 250 shows frame 249.
void CVideoEditDlg::Decode(int marker, INT64 frame) {
  CTavikQZ* files = GetTavikQZ();
  if (!files || !m_video || (marker != 0 && marker != 1)) return;
  // The last marker may stand on the clip's end, which is no frame.
  const INT64 shown = std::clamp<INT64>(frame, 0, std::max<INT64>(0, m_frameCount - 1));
  // The frame is passed on as a 32-bit LONG, so a larger number is dropped instead of wrapping.
  if (shown > 0x7FFFFFFF) return;
  // Held through the whole decode, so a paint waits and never sees a half-written picture.
  std::lock_guard guard(m_pictureLock);
  std::vector<BYTE>& picture = m_pictures[marker];
  if (picture.empty()) return;
  // A result of 0 is success. After a failure the flag is false and the picture is painted black,
  // even if an earlier frame was there.
  m_decoded[marker] = files->VideoRequestSync(m_video, static_cast<LONG>(shown), 1, picture.data(),
                                              static_cast<LONG>(picture.size())) == 0;
}

bool CVideoEditDlg::GetPictureCentre(int marker, COLORREF& colour) const {
  if (marker != 0 && marker != 1) return false;
  std::lock_guard guard(m_pictureLock);
  const std::vector<BYTE>& picture = m_pictures[marker];
  if (!m_decoded[marker] || picture.size() < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, picture.data(), sizeof header);
  if (header.biBitCount != 24 || header.biWidth <= 0) return false;
  const LONG height = std::abs(header.biHeight);
  const size_t stride = (static_cast<size_t>(header.biWidth) * 3 + 3) & ~size_t{3};
  // The middle row is used as stored. For 4 by 4 pixels the stride is 12, so the pixel starts 24 +
  // 6 bytes after the header.
  const size_t at = sizeof header + stride * static_cast<size_t>(height / 2) + static_cast<size_t>(header.biWidth / 2) * 3;
  if (at + 3 > picture.size()) return false;
  // A 24-bit DIB stores blue, green and red in that order.
  colour = RGB(picture[at + 2], picture[at + 1], picture[at]);
  return true;
}

void CVideoEditDlg::PaintPicture(int marker, HDC dc, const RECT& client) {
  const HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
  ::FillRect(dc, &client, black);
  ::DeleteObject(black);
  // StretchDIBits reads straight from the buffer, so the lock is kept until the drawing is done.
  std::lock_guard guard(m_pictureLock);
  const std::vector<BYTE>& picture = m_pictures[marker];
  if (!m_decoded[marker] || picture.size() < sizeof(BITMAPINFOHEADER)) return;
  BITMAPINFOHEADER header;
  std::memcpy(&header, picture.data(), sizeof header);
  const LONG w = header.biWidth, h = std::abs(header.biHeight);
  if (w <= 0 || h <= 0) return;
  const LONG W = client.right - client.left, H = client.bottom - client.top;
  LONG x = client.left, y = client.top, dw = W, dh = H;
  // A picture wider than high fills the width and is centred between black bars: 1920 by 1080 in a
  // 160 by 120 control becomes 160 by 90, starting 15 down. Others fill the height, so 1080 by
  // 1920 becomes 67 by 120.
  if (h < w) {
    dh = W * h / w;
    y += (H - dh) / 2;
  } else {
    dw = w * H / h;
    x += (W - dw) / 2;
  }
  // A colour table of biClrUsed entries may stand between the header and the pixels; the next test
  // rejects a count that leads past the buffer.
  const BYTE* bits = picture.data() + sizeof(BITMAPINFOHEADER) + header.biClrUsed * sizeof(RGBQUAD);
  if (bits > picture.data() + picture.size()) return;
  const int previous = ::SetStretchBltMode(dc, HALFTONE);
  ::StretchDIBits(dc, x, y, dw, dh, 0, 0, w, h, bits, reinterpret_cast<const BITMAPINFO*>(picture.data()),
                  DIB_RGB_COLORS, SRCCOPY);
  ::SetStretchBltMode(dc, previous);
}

void CVideoEditDlg::OnMarkerMoved(CVideoCutterCtrl*, int marker, INT64 frame) { SetMarkerFrame(marker, frame); }

void CVideoEditDlg::ShowFrame(int edit, INT64 frame) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, frame);
  CString shown;
  GetDlgItemText(edit, shown);
  // Writing an unchanged text would disturb the caret while the user types and could send another
  // EN_CHANGE.
  if (!(shown == text)) SetDlgItemText(edit, text);
}

// The one place where a marker's frame changes while the dialog is in use. It does not move the
// marker on the bar: a drag has done that already, and OnTypedFrame does it beforehand.
void CVideoEditDlg::SetMarkerFrame(int marker, INT64 frame) {
  if (!m_file || m_openResult != 0 || (marker != 0 && marker != 1)) return;
  const std::string time = TimeText(frame, m_frameRate);
  m_cutter.SetMarkerTime(marker, time.c_str());
  if (GetSafeHwnd()) SetDlgItemText(TimeOfMarker(marker), time.c_str());
  (marker == 0 ? m_inFrame : m_outFrame) = frame;
  // The new frame is stored before the edit is written. If "007" is rewritten as "7", the
  // EN_CHANGE this may cause finds frame 7 already set and stops.
  if (GetSafeHwnd()) ShowFrame(EditOfMarker(marker), frame);
  if (m_worker) m_worker->Request(marker, frame);
}

void CVideoEditDlg::OnTypedFrame(int edit) {
  if (m_initialising) return;
  CString text;
  GetDlgItemText(edit, text);
  // Reading stops at the first character that is no digit: "12a" gives 12, and an empty edit gives
  // 0.
  INT64 frame = ReadNumber(text);
  const int marker = MarkerOfEdit(edit);
  // Only the marker's own range is checked, and for the first frame only its lower end. Typing
  // "250" passes through "2", which may lie before the other marker, so the order is settled in
  // OnOK.
  if (marker == 0 && frame < 0) {
    frame = 0;
    SetDlgItemText(edit, "0");
  } else if (marker == 1 && (frame < 0 || frame > m_frameCount)) {
    // In a clip of 250 frames a typed 999 becomes 250, the clip's end. Rewriting the edit may run
    // this method again from within; the comparison below then ends the outer call.
    frame = m_frameCount;
    ShowFrame(edit, frame);
  }
  if (frame == (marker == 0 ? m_inFrame : m_outFrame)) return;
  m_cutter.SetMarker(marker, frame);
  if (m_cutter.GetSafeHwnd()) m_cutter.InvalidateRect(nullptr, FALSE);
  SetMarkerFrame(marker, frame);
}

BOOL CVideoEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  if (HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE && (id == kFirstFrameEdit || id == kLastFrameEdit)) {
    OnTypedFrame(id);
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

void CVideoEditDlg::OnOK() {
  if (m_file && m_openResult == 0) {
    // Dragging keeps the markers in order but typing does not, so they are put right before being
    // stored.
    OrderMarkers(m_inFrame, m_outFrame, m_frameCount);
    m_file->SetInMarker(FrameToStreamTime(m_inFrame, m_frameRate, m_frameCount));
    m_file->SetOutMarker(FrameToStreamTime(m_outFrame, m_frameRate, m_frameCount));
    if (const char* path = m_file->GetPath(); path && *path) {
      const RvOSAL::RvPath key(path);
      // Cached thumbnails for this path are dropped once the markers have changed.
      RemovePathFromThumbnailCaches(&key);
    }
    CWriteContentInfo writer(FALSE, TRUE);
    // The writer gets the file after both markers are set, so it works from the new values.
    writer.Write(m_file, TRUE);
    ++NamedUsageCounter(kUsageCategory, "VideoEditOK");
  }
  CRVTessoDialog::OnOK();
}

LRESULT CVideoEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kFrameDecodedMessage:
      // wParam is unsigned, so this one comparison covers the array's whole range.
      if (wParam <= 1)
        if (CVideoFramePicture* picture = m_pictureWindows[wParam].get(); picture && picture->GetSafeHwnd())
          picture->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      return 0;
    case WM_DESTROY:
      // The worker ends while the window still exists, so it no longer decodes or posts once the
      // window is gone.
      StopWorker();
      m_cutter.RemoveCutterListener(this);
      // Child windows are destroyed after their parent receives WM_DESTROY, so the handles are
      // still valid here and the statics get their own procedures back.
      for (auto& picture : m_pictureWindows)
        if (picture && picture->GetSafeHwnd()) picture->UnsubclassWindow();
      break;
    default:
      break;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
