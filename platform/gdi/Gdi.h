/*
 * Declares the drawing interface through which handles to device contexts, bitmaps, brushes, fonts
 * and regions are created, combined and released. Pixels move in two ways: blits go from one DC to
 * another, while the DIB and bitmap-bits functions copy between a bitmap or DC and the caller's
 * memory. Blits can depend on the text and background colours, brush and stretch mode held by the
 * DCs, so that state has to be set before the call. Bitmap and blit functions that cannot resolve
 * a handle they need return null, 0 or FALSE.
 */
#pragma once
// The drawing functions the program calls: device contexts, bitmaps, blits,
// pens and brushes, regions and clipping, fonts and text. Coordinates are
// MM_TEXT only. Colours written by the drawing functions leave the fourth
// byte of a 32-bit pixel at 0, as the platform does; blits copy it.

#include "platform/gdi/GdiTypes.h"

// ---- device contexts and objects --------------------------------------------
HDC CreateCompatibleDC(HDC hdc);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT out);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous);

// ---- bitmaps ----------------------------------------------------------------
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Accepts one plane of 1 or 32 bits per pixel and positive sizes; anything else gives null. When
// given, `bits` must hold the whole picture in the row layout SetBitmapBits reads.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// The pointer stored in `*bits` addresses memory owned by the bitmap, so the caller neither frees
// it nor uses it once the bitmap is gone. Only uncompressed 24- and 32-bit formats are made, and a
// non-null `section` is refused.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// `header` gives the size, while `info` describes `bits`, which are read only when `init` contains
// CBM_INIT. With a null DC the bitmap is a colour one.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
constexpr DWORD CBM_INIT = 4;
// With biBitCount 0 it fills in the header, and with null `bits` the image size, returning 1 in
// both cases. Otherwise the result is the number of rows copied, which may be fewer than `lines`.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
// Returns the number of rows stored; 0 means failure or an empty range. `bits` points at the data
// for row `start`, not at the beginning of the full picture.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// Returns the absolute source height on success, even when clipping left nothing to draw, and 0 on
// failure. For bottom-up images `ySrc` counts from the bottom row.
int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// There is no scaling: `w` and `h` measure both the source part and the destination, and values
// above 0x7FFFFFFF fail.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage);
// Null `bits` asks for the byte count needed. Otherwise whole rows are copied and the result is
// the number of bytes written.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
// Takes the layout that GetBitmapBits produces, from the top row down; a trailing partial row is
// ignored and not counted in the result.
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size);

// ---- blits ------------------------------------------------------------------
BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop);
// When the operation uses a source, a zero width or height on either side fails.
BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop);
// `rop` must not need a source: PATCOPY fits, SRCCOPY returns FALSE.
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
// Negative sizes fail, and so does a source rectangle that leaves the source surface by even one
// pixel.
BOOL AlphaBlend(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                BLENDFUNCTION blend);
// `transparent` is a COLORREF; source pixels of exactly that colour leave the destination
// untouched. Sizes must be positive, so this call cannot mirror.
BOOL TransparentBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                    UINT transparent);

// ---- pens, brushes, shapes, pixels ------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);

// ---- regions and clipping ---------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, LPRECT box);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int SelectClipRgn(HDC hdc, HRGN region);
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
int GetClipRgn(HDC hdc, HRGN region);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, LPRECT box);
BOOL PtVisible(HDC hdc, int x, int y);

// ---- fonts and text ---------------------------------------------------------
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size);
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, INT* widths);
int GetTextFace(HDC hdc, int size, LPSTR face);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);
int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format);
// Shortens `path` in place to `width` pixels in the DC's font, keeping its
// beginning and its last component and putting "..." between them.
BOOL PathCompactPath(HDC hdc, LPSTR path, UINT width);

// ---- icons and cursors -----------------------------------------------------
// Icons keep their own copies of the bitmaps given; GetIconInfo hands out new
// bitmaps that the caller deletes.
HICON CreateIconIndirect(const ICONINFO* info);
BOOL GetIconInfo(HICON icon, PICONINFO info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree, UINT flags);

// ---- files ------------------------------------------------------------------
// Writes the bitmap selected into `hdc`, or `bitmap`, as a PNG (32-bit
// surfaces keep their fourth byte as alpha only when `withAlpha`). The file is
// written beside its final name and renamed into place.
BOOL SaveDCToPng(HDC hdc, LPCSTR path, BOOL withAlpha);
BOOL SaveBitmapToPng(HBITMAP bitmap, LPCSTR path, BOOL withAlpha);
