/*
 * Draws a picture's rectangle into a target of another size by cutting both into corners, edges
 * and a centre, and hands out the shared blit operations. DrawWithGenericOptions picks the
 * operation and, for colour-keyed pictures, an intermediate layer, then runs NineSliceRenderer.
 * Render works out the pieces, PieceWithOrnament splits an edge or the centre around the inner
 * rectangle, and PlainPiece tiles or stretches through a scratch layer. The options go along to
 * each blit, which takes its raster operation, key or alpha from them.
 */
#include "gfx/draw/GenericBlit.h"

#include <algorithm>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/draw/CRVGenericBltOperationAlphaBlend.h"
#include "gfx/draw/CRVGenericBltOperationBitBlt.h"
#include "gfx/draw/CRVGenericBltOperationTransparentBlt.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/base/DibTypes.h"
#include "platform/gdi/Gdi.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool IsZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// Holds references only, so the operation and the options must outlive it.
class NineSliceRenderer {
 public:
  NineSliceRenderer(IRVGenericBltOperation& operation, const tagsRVGUIGenericOptions& options)
      : m_op(operation), m_options(options) {}

  bool Render(HDC target, const RECT& D, HDC source);

 private:
  bool PlainPiece(HDC target, const RECT& P, HDC source, const RECT& Q, DWORD mode);
  bool PieceWithOrnament(HDC target, const RECT& P, HDC source, const RECT& Q, const RECT& O, DWORD mode);

  IRVGenericBltOperation& m_op;
  const tagsRVGUIGenericOptions& m_options;
};

// Copies Q to the scratch layer's origin, repeats it there as the mode asks, then copies or
// stretches the result to P. Without tiling or stretching Q keeps its size: a larger P also gets
// the layer's zero pixels, a smaller P crops it. Empty or inverted rectangles return false before
// anything is drawn.
bool NineSliceRenderer::PlainPiece(HDC target, const RECT& P, HDC source, const RECT& Q, DWORD mode) {
  const int pw = Width(P), ph = Height(P), qw = Width(Q), qh = Height(Q);
  if (pw <= 0 || ph <= 0 || qw <= 0 || qh <= 0) return false;
  // The size after tiling but before stretching. For a 10 by 8 source, a 25 by 20 target and TILEX
  // with STRETCH it is 25 by 8: columns repeat at their own size and only the height is scaled.
  const int workWidth = (mode & RVDIB_IMG_TILEX) ? std::max(qw, pw) : qw;
  const int workHeight = (mode & RVDIB_IMG_TILEY) ? std::max(qh, ph) : qh;
  // A stretched piece gets a layer of exactly its working area: the
  // scaler's filter then repeats the piece's own edge pixels instead of
  // blending in the unused zero pixels beyond them.
  const bool stretch = (mode & RVDIB_IMG_STRETCH) != 0;
  // A 32-bit bottom-up scratch surface; its pixels start at zero.
  const BITMAPINFO info = stretch ? Dib32Info(workWidth, workHeight) : Dib32Info(std::max(pw, qw), std::max(ph, qh));
  CRVDCLayer layer(target, &info);
  HDC dc = layer.GetSafeHdc();
  if (!dc) return false;
  m_op.Blit(dc, 0, 0, qw, qh, source, Q.left, Q.top, &m_options);
  // In that example copies start at 10 and 20; the last one reaches past 25 and is clipped by the
  // layer's edge.
  if (mode & RVDIB_IMG_TILEX)
    for (int x = qw; x < pw; x += qw) m_op.Blit(dc, x, 0, qw, qh, dc, 0, 0, &m_options);
  // Must follow the horizontal pass, because each copy takes the finished first row over its whole
  // workWidth.
  if (mode & RVDIB_IMG_TILEY)
    for (int y = qh; y < ph; y += qh) m_op.Blit(dc, 0, y, workWidth, qh, dc, 0, 0, &m_options);
  if (stretch)
    return m_op.StretchBlit(target, P.left, P.top, pw, ph, dc, 0, 0, workWidth, workHeight, &m_options);
  return m_op.Blit(target, P.left, P.top, pw, ph, dc, 0, 0, &m_options);
}

// Keeps O at its own size and fills the up to eight slices around it from the matching parts of Q,
// drawing O last. Where O spans Q fully, as an edge's ornament does across its border, the slices
// beyond it are empty and PlainPiece drops them.
bool NineSliceRenderer::PieceWithOrnament(HDC target, const RECT& P, HDC source, const RECT& Q, const RECT& O,
                                          DWORD mode) {
  if (O.right == O.left && O.bottom == O.top) return PlainPiece(target, P, source, Q, mode);
  const int ow = Width(O), oh = Height(O);
  // Puts the ornament's middle at the same proportion of P as of Q. With Q from 10 to 110, O from
  // 50 to 70 and P 200 wide, ox is (50 + 10 - 10) * 200 / 100 - 10 = 90, so O covers 90 to 110 of
  // P.
  const int ox = Width(Q) == ow || Width(Q) == 0 ? 0 : (O.left + ow / 2 - Q.left) * Width(P) / Width(Q) - ow / 2;
  const int oy = Height(Q) == oh || Height(Q) == 0 ? 0 : (O.top + oh / 2 - Q.top) * Height(P) / Height(Q) - oh / 2;
  PlainPiece(target, {P.left + ox + ow, P.top + oy + oh, P.right, P.bottom}, source, {O.right, O.bottom, Q.right, Q.bottom}, mode);
  PlainPiece(target, {P.left, P.top + oy + oh, P.left + ox, P.bottom}, source, {Q.left, O.bottom, O.left, Q.bottom}, mode);
  PlainPiece(target, {P.left + ox + ow, P.top, P.right, P.top + oy}, source, {O.right, Q.top, Q.right, O.top}, mode);
  PlainPiece(target, {P.left, P.top, P.left + ox, P.top + oy}, source, {Q.left, Q.top, O.left, O.top}, mode);
  if (ow != 0) {
    PlainPiece(target, {P.left + ox, P.top, P.left + ox + ow, P.top + oy}, source, {O.left, Q.top, O.right, O.top}, mode);
    PlainPiece(target, {P.left + ox, P.top + oy + oh, P.left + ox + ow, P.bottom}, source,
               {O.left, O.bottom, O.right, Q.bottom}, mode);
  }
  if (oh != 0) {
    PlainPiece(target, {P.left, P.top + oy, P.left + ox, P.top + oy + oh}, source, {Q.left, O.top, O.left, O.bottom}, mode);
    PlainPiece(target, {P.left + ox + ow, P.top + oy, P.right, P.top + oy + oh}, source,
               {O.right, O.top, Q.right, O.bottom}, mode);
  }
  if (ow != 0 && oh != 0) return m_op.Blit(target, P.left + ox, P.top + oy, ow, oh, source, O.left, O.top, &m_options);
  return true;
}

// Draws the edges, then the corners, then the centre. Corners are copied unscaled, so in a target
// narrower than the left and right borders together the plain top and bottom pieces have negative
// width and are dropped, while the corners overlap in drawing order.
bool NineSliceRenderer::Render(HDC target, const RECT& D, HDC source) {
  const RECT& S = m_options.source;
  const RECT& I = m_options.inner;
  int L = m_options.borders.left, T = m_options.borders.top, R = m_options.borders.right, B = m_options.borders.bottom;
  const bool hasInner = !IsZero(I);
  if (hasInner) {
    // Keeps each border clear of the inner rectangle: with S.left 0, L 20 and I.left 15, L becomes
    // 14. Source and target both use the reduced value, so corners still match in size.
    if (S.left + L >= I.left) L = I.left - S.left - 1;
    if (S.top + T >= I.top) T = I.top - S.top - 1;
    if (S.right - R <= I.right) R = S.right - I.right - 1;
    if (S.bottom - B <= I.bottom) B = S.bottom - I.bottom - 1;
  }
  const DWORD centre = m_options.center;
  // Zero in an edge's mode means the centre's mode, so SPARE on the centre also skips the edges
  // left at zero.
  auto edgeMode = [&](DWORD mode) { return mode == 0 ? centre : mode; };
  const RECT none{0, 0, 0, 0};
  auto ornament = [&](const RECT& r) { return hasInner ? r : none; };
  if (B != 0 && edgeMode(m_options.bottom) != RVDIB_IMG_SPARE)
    PieceWithOrnament(target, {D.left + L, D.bottom - B, D.right - R, D.bottom}, source,
                      {S.left + L, S.bottom - B, S.right - R, S.bottom}, ornament({I.left, S.bottom - B, I.right, S.bottom}),
                      edgeMode(m_options.bottom));
  if (R != 0 && edgeMode(m_options.right) != RVDIB_IMG_SPARE)
    PieceWithOrnament(target, {D.right - R, D.top + T, D.right, D.bottom - B}, source,
                      {S.right - R, S.top + T, S.right, S.bottom - B}, ornament({S.right - R, I.top, S.right, I.bottom}),
                      edgeMode(m_options.right));
  if (T != 0 && edgeMode(m_options.top) != RVDIB_IMG_SPARE)
    PieceWithOrnament(target, {D.left + L, D.top, D.right - R, D.top + T}, source,
                      {S.left + L, S.top, S.right - R, S.top + T}, ornament({I.left, S.top, I.right, S.top + T}),
                      edgeMode(m_options.top));
  if (L != 0 && edgeMode(m_options.left) != RVDIB_IMG_SPARE)
    PieceWithOrnament(target, {D.left, D.top + T, D.left + L, D.bottom - B}, source,
                      {S.left, S.top + T, S.left + L, S.bottom - B}, ornament({S.left, I.top, S.left + L, I.bottom}),
                      edgeMode(m_options.left));
  if (R != 0 && B != 0) m_op.Blit(target, D.right - R, D.bottom - B, R, B, source, S.right - R, S.bottom - B, &m_options);
  if (L != 0 && B != 0) m_op.Blit(target, D.left, D.bottom - B, L, B, source, S.left, S.bottom - B, &m_options);
  if (R != 0 && T != 0) m_op.Blit(target, D.right - R, D.top, R, T, source, S.right - R, S.top, &m_options);
  if (L != 0 && T != 0) m_op.Blit(target, D.left, D.top, L, T, source, S.left, S.top, &m_options);
  if (centre == RVDIB_IMG_SPARE) return true;
  const RECT centreTarget{D.left + L, D.top + T, D.right - R, D.bottom - B};
  // 0xFFFFFFFF means no solid colour. RGB leaves the top byte zero, so even white, 0x00FFFFFF,
  // differs from it.
  if (m_options.centerColor == 0xFFFFFFFF)
    return PieceWithOrnament(target, centreTarget, source, {S.left + L, S.top + T, S.right - R, S.bottom - B}, I, centre);
  const COLORREF previous = SetBkColor(target, m_options.centerColor);
  // ETO_OPAQUE with a character count of 0 fills the rectangle with the background colour and
  // draws no text, so no brush is needed.
  ExtTextOut(target, 0, 0, ETO_OPAQUE, &centreTarget, "", 0, nullptr);
  SetBkColor(target, previous);
  return true;
}

}  // namespace

IRVGenericBltOperation& PlainBltOperation() {
  static CRVGenericBltOperationBitBlt operation;
  return operation;
}

IRVGenericBltOperation& TransparentBltOperation() {
  static CRVGenericBltOperationTransparentBlt operation;
  return operation;
}

IRVGenericBltOperation& AlphaBlendBltOperation() {
  static CRVGenericBltOperationAlphaBlend operation;
  return operation;
}

bool TransparentBlit(HDC target, const RECT& targetRect, HDC source, const RECT& sourceRect, COLORREF key) {
  if (!target || !source) return false;
  tagsRVGUIGenericOptions options;
  options.transparency = key;
  return TransparentBltOperation().StretchBlit(target, targetRect.left, targetRect.top, Width(targetRect),
                                               Height(targetRect), source, sourceRect.left, sourceRect.top,
                                               Width(sourceRect), Height(sourceRect), &options);
}

// Copies one to one at the size of targetRect; alpha comes on top of the source's per-pixel alpha.
bool AlphaBlendRect(HDC target, const RECT& targetRect, HDC source, const RECT& sourceRect, BYTE alpha) {
  tagsRVGUIGenericOptions options;
  options.alpha = alpha;
  return AlphaBlendBltOperation().Blit(target, targetRect.left, targetRect.top, Width(targetRect), Height(targetRect),
                                       source, sourceRect.left, sourceRect.top, &options);
}

bool DrawWithGenericOptions(HDC target, const RECT& D, HDC source, const tagsRVGUIGenericOptions& options,
                            bool premultiplied) {
  if (Width(options.source) <= 0 || Height(options.source) <= 0) return false;
  IRVGenericBltOperation& operation = premultiplied ? AlphaBlendBltOperation() : PlainBltOperation();
  NineSliceRenderer renderer(operation, options);
  // Keying happens once, at the end: the pieces are put together with plain copies in a layer that
  // starts at 0, 0, then copied without the key colour. A target {30, 40, 130, 90} gives local {0,
  // 0, 100, 50}.
  if (!premultiplied && (options.flags & RVDIB_IMG_FLAG_TRANSPARENT)) {
    const RECT local{0, 0, Width(D), Height(D)};
    if (local.right <= 0 || local.bottom <= 0) return false;
    CRVDCLayer layer(target, local, false);
    if (!layer.GetSafeHdc()) return false;
    renderer.Render(layer.GetSafeHdc(), local, source);
    return TransparentBlit(target, D, layer.GetSafeHdc(), local, options.transparency);
  }
  return renderer.Render(target, D, source);
}
