#pragma once
// The picture type of the whole GUI: a Windows bitmap header and pixel array,
// owned or borrowed, with 24-bit B,G,R or 32-bit B,G,R,A pixels in rows
// padded to 4 bytes, a premultiplied flag, a name and a placement rectangle.
// Loading goes through loaders, saving through writers; copies, scaling and
// drawing onto device contexts are members as well.

#include <string>

#include "platform/base/CObject.h"
#include "platform/gdi/GdiTypes.h"

class IRV_DIBLoader;
class IRV_DIBWriter;
class IRVInputStream;
class IRVOutputStream;
class IRVMemoryRC;
struct tagsRVGUIGenericOptions;

class CRV_DIBBase : public CObject {
 public:
  DECLARE_SERIAL(CRV_DIBBase)

  CRV_DIBBase();
  CRV_DIBBase(const CRV_DIBBase& source);
  CRV_DIBBase& operator=(const CRV_DIBBase&) = delete;
  ~CRV_DIBBase() override;

  // ---- state ----------------------------------------------------------------
  void Free();
  void Attach(BITMAPINFO* header, BYTE* bits, bool owned, bool premultiplied);
  bool AttachBits(BITMAPINFO* header, BYTE* bits);
  // Hands header, bits and flags to the caller and leaves the image empty
  // without freeing anything.
  void Detach(BITMAPINFO*& header, BYTE*& bits, DWORD& flags);
  // Takes over another image's memory and flags; the other becomes empty.
  void TakeOver(CRV_DIBBase& other);
  bool Load(IRV_DIBLoader& loader);
  bool Write(IRV_DIBWriter& writer) const;
  bool Create(int width, int height, int bitCount, int coloursUsed);
  bool CopyFromBits(const BITMAPINFO* header, const BYTE* bits);

  BITMAPINFO* GetHeader() const { return m_header; }
  BYTE* GetBits() const { return m_bits; }
  DWORD GetFlags() const { return m_flags; }
  bool IsEmpty() const { return !m_header || !m_bits; }
  bool IsOwned() const { return (m_flags & 1) != 0; }
  bool IsPremultiplied() const { return (m_flags & 2) != 0; }
  int GetWidth() const;
  int GetHeight() const;
  int GetStride() const;
  WORD GetBitCount() const;
  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  const RECT& GetPlacement() const { return m_placement; }
  void SetPlacement(const RECT& placement) { m_placement = placement; }
  // Row `row` from the top, or null.
  BYTE* GetRow(int row) const;

  // ---- pixel operations -----------------------------------------------------
  void ClampRect(RECT& rect) const;
  COLORREF GetPixelColor(POINT point) const;
  void Fill(COLORREF colour);
  bool Premultiply();
  // Copies this picture into `destination` with its top-left corner at
  // (x, y); x and y are first reduced modulo the destination's width and
  // height (keeping their sign), then the copy is clipped to the destination.
  void PasteInto(CRV_DIBBase& destination, int x, int y) const;
  void PasteKeyedInto(CRV_DIBBase& destination, int x, int y, COLORREF key, int tolerance) const;
  void BlendWithMaskInto(CRV_DIBBase& destination, int x, int y, const CRV_DIBBase& mask) const;
  void ResizeInto(CRV_DIBBase& destination, int interpolation) const;
  bool RotateFrom(const CRV_DIBBase& source, float centreX, float centreY, float angle);
  void DrawSourcePartInto(const CRV_DIBBase& source, const RECT& sourceRect, const RECT& destinationRect,
                          DWORD modeFlags, int interpolation);

  // ---- files and handles ----------------------------------------------------
  bool LoadFromBitmapHandle(HBITMAP bitmap);
  // The bitmap resource whose id is the low 16 bits of `id`.
  bool LoadFromResource(UINT id);
  bool WriteToBitmapHandle(HBITMAP& bitmap, int width, int height, COLORREF background) const;
  bool LoadBMP(const char* path);
  bool LoadJPG(const char* path);
  bool LoadViaGdiPlus(const char* path, int pixelFormat = 6);
  bool LoadFromStream(IRVInputStream& stream);
  bool SaveJPG(const char* path, float quality) const;
  bool SaveToStream(IRVOutputStream& stream) const;

  // ---- copies and scaling ---------------------------------------------------
  bool CopyFrom(const CRV_DIBBase& source, const RECT& rect);
  bool CopyScaled(const CRV_DIBBase& source, const RECT* sourceRect, int width, int height, DWORD modeFlags,
                  int interpolation);
  bool CopyNineSlice(const CRV_DIBBase& source, const RECT* sourceRect, int width, int height, DWORD modeFlags,
                     const RECT* edgeModes, const RECT* borders, int interpolation);
  bool ConvertBitDepth(int bitCount);

  // ---- drawing onto device contexts -----------------------------------------
  void Draw(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;
  void DrawPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY) const;
  void StretchDraw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight, DWORD rop = SRCCOPY) const;
  void StretchDrawCore(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                       int sourceHeight, DWORD rop) const;
  void AlphaDraw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                 int sourceHeight, BYTE alpha) const;
  void DrawSkipMagenta(HDC dc, int x, int y) const;
  // Leaves out pixels near `key`; the picture itself is never changed.
  void DrawColorKeyed(HDC dc, int x, int y, COLORREF key, int tolerance, bool perPixelOnly) const;
  void DrawKeyedPart(HDC dc, int x, int y, int sourceX, int sourceY, int width, int height, COLORREF key) const;
  void DrawKeyedAlpha(HDC dc, int x, int y, COLORREF key, BYTE alpha) const;
  void DrawDesaturated(HDC dc, int x, int y, float factor) const;
  void DrawToRenderContext(IRVMemoryRC& context, int x, int y, DWORD rop = SRCCOPY) const;

  // ---- generic drawing (borders, tiling, stretching) ------------------------
  void DrawGeneric(HDC dc, const RECT& target, const tagsRVGUIGenericOptions& options) const;
  void DrawGenericFromParts(HDC dc, const RECT& target, const RECT& source, const RECT& borders, DWORD mode,
                            const RECT* edgeModes, const RECT* inner, COLORREF centreColour) const;
  void DrawGenericTransparent(HDC dc, const RECT& target, const tagsRVGUIGenericOptions& options) const;
  void DrawGenericToRenderContext(IRVMemoryRC& context, const RECT& target,
                                  const tagsRVGUIGenericOptions& options) const;

 private:
  BITMAPINFO* m_header = nullptr;
  BYTE* m_bits = nullptr;
  DWORD m_flags = 0;
  std::string m_name;
  RECT m_placement{0, 0, 0, 0};
};
