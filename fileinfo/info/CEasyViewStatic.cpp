/*
 * Shows the picture held by m_holder in a control and lets the user load or remove it. LoadPicture
 * asks for a file and hands it to LoadPictureFile, which checks the size before the holder reads
 * it. Loading and removing invalidate the window, and Paint then draws the holder's pixels, or a
 * hint while there are none.
 */
#include "fileinfo/info/CEasyViewStatic.h"

#include "files/model/CEasyPicViewer.h"
#include "files/paths/FileSizeText.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kTooLargeMessage = 59737;
constexpr UINT kHintText = 59736;

}  // namespace

BOOL CEasyViewStatic::LoadPicture() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     "Images (*.jpg;*.png;*.gif;*.bmp)|*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.dib||", this);
  if (dialog.DoModal() != IDOK) return FALSE;
  return LoadPictureFile(dialog.GetPathName());
}

// Gives FALSE for a null path, a missing or oversized file, no holder or a failed load; of these,
// only the oversized file is reported to the user here.
BOOL CEasyViewStatic::LoadPictureFile(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!path || !GetFileAttributesEx(path, GetFileExInfoStandard, &data)) return FALSE;
  const int64_t size = (int64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  // A file of exactly kLargestPictureFile bytes still goes on to the holder.
  if (size > kLargestPictureFile) {
    CString found, limit, text;
    FormatFileSizeInUnits(size, found, true);
    FormatFileSizeInUnits(kLargestPictureFile, limit, true);
    text.Format(ProgramText(kTooLargeMessage,
                            "You have selected a picture file that is %s in size. Please shrink the picture to a "
                            "size less than %s.\n\nAny photo editor can make the picture smaller."),
                found.GetString(), limit.GetString());
    InfoMessageBox(text, kTooLargeMessage, MB_OK, -1, GetParent(), nullptr);
    return FALSE;
  }
  if (!m_holder || !m_holder->LoadFromFile(path)) return FALSE;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

void CEasyViewStatic::RemovePicture() {
  // Without a picture the holder is not marked as changed.
  if (!m_holder || !m_holder->HasPicture()) return;
  m_holder->Clear();
  m_holder->SetChanged(1);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CEasyViewStatic::PrepareForReplace() {
  if (m_holder) m_holder->SetChanged(1);
}

LRESULT CEasyViewStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    // Paint validates the window through BeginPaint, so the message need not go on to the base
    // class.
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CEasyViewStatic::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  HBRUSH background = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
  ::FillRect(dc, &client, background);
  ::DeleteObject(background);
  const CEasyPicViewer::Pixels* pixels = m_holder ? m_holder->GetPixels() : nullptr;
  if (pixels) {
    int width = client.right, height = client.bottom;
    // A picture smaller than the client area both ways keeps its size: 100 by 80 in 200 by 150 is
    // drawn at 50, 35. If either side reaches the client area's, FitSize is given the client size
    // to work from.
    if (pixels->width < width && pixels->height < height) {
      width = pixels->width;
      height = pixels->height;
    } else {
      m_holder->FitSize(width, height);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels->width;
    // A positive height tells GDI that the rows run from the bottom up.
    info.bmiHeader.biHeight = pixels->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    ::StretchDIBits(dc, (client.right - width) >> 1, (client.bottom - height) >> 1, width, height, 0, 0,
                    pixels->width, pixels->height, pixels->bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  } else if (m_holder) {
    RECT text = client;
    // In a client area 200 high the hint starts at 80.
    text.top = client.bottom / 2 - 20;
    ::SetBkMode(dc, TRANSPARENT);
    const CString hint = ProgramText(kHintText, "Press \"Load...\"\nto assign a picture to the song.");
    ::DrawText(dc, hint, -1, &text, DT_CENTER);
  }
  ::EndPaint(m_hWnd, &paint);
}
