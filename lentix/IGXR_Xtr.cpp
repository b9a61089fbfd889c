/*
 * Cuts a face out of a BGR picture and packs its grey pixels, with their size and layout, into a
 * signature. The public methods differ only in the points they supply; extract swaps the colours,
 * runs the preprocessing chain and fills m_out. Both return that same container, so a later call
 * also affects what an earlier one returned.
 */
#include "lentix/IGXR_Xtr.h"

#include "lentix/GXR_Exception.h"
#include "lentix/LentixGuard.h"
#include "lentix/VXtrException.h"
#include "lentix/util/ipp_process/IppProcess.h"

// Only type 0 gets past the checks; its chain is built once and used for every extraction.
IGXR_Xtr::IGXR_Xtr(int type, IGXR_Container* /*sysData*/) : m_type(type) {
  if (type == 1) {
    // The photo descriptor set is not wired into the extractor yet.
    throw GXR_Exception("photo extractor not available");
  }
  if (type != 0) {
    throw GXR_Exception("extractor type not supported");
  }
  GXRGuarded("Unknown Error", [&] {
    m_chain = std::make_unique<CPreprocessHolder>(0x03, std::vector<std::unique_ptr<CPreprocessBase>>(), IppImage());
    return 0;
  });
}

IGXR_Xtr::~IGXR_Xtr() = default;

IGXR_Container& IGXR_Xtr::extractFeaturePos(unsigned char* bits, int width, int height, int stride, CExifInfoBase*,
                                            const S_Position& position) {
  FacePointMap points;
  // Keys 3 and 4 carry the two corners of the face box, while extractFeaturePnt uses 0 to 2 for
  // the eyes and mouth.
  points[3] = FacePoint{position.x0, position.y0};
  points[4] = FacePoint{position.x1, position.y1};
  return extract(bits, width, height, stride, points);
}

IGXR_Container& IGXR_Xtr::extractFeaturePnt(unsigned char* bits, int width, int height, int stride, CExifInfoBase*,
                                            const S_FacePoints& p) {
  // Carries the result out of the lambda. It stays valid afterwards because extract returns a
  // reference to a member.
  IGXR_Container* out = nullptr;
  GXRGuarded("Unknown Error", [&] {
    FacePointMap points;
    points[0] = FacePoint{p.eye1X, p.eye1Y};
    points[1] = FacePoint{p.eye2X, p.eye2Y};
    points[2] = FacePoint{p.mouthX, p.mouthY};
    out = &extract(bits, width, height, stride, points);
    return 0;
  });
  return *out;
}

IGXR_Container& IGXR_Xtr::extract(unsigned char* bits, int width, int height, int stride, const FacePointMap& points) {
  // Pixels take three bytes, so a width of 100 needs a stride of at least 300; padding beyond that
  // is accepted.
  if (bits == nullptr || width <= 0 || height <= 0 || stride < width * 3) {
    throw GXR_Exception("extract: makevec");
  }
  IppImage picture;
  picture.wrapMemory(height, width, 3, kDepth8u, false, static_cast<unsigned>(stride), bits, kFormatBgr,
                     kOrientBottomLeft);
  IppImage rgb;
  if (!SwapRedBlue(picture, rgb)) {
    throw VXtrException("Could not swap image(BGR-RGB)");
  }
  IppImage face;
  m_chain->Apply(rgb, face, points);
  // The copy below takes one byte per pixel, so only a single 8-bit channel will do.
  if (!face.isValid() || face.channels() != 1 || face.depth() != kDepth8u) {
    throw GXR_Exception("extract: makevec");
  }
  const int w = face.width();
  const int h = face.height();
  std::vector<unsigned char> columns(std::size_t(w) * h);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      // Pixels are stored column after column: with a height of 86, row 2 of column 1 lands at 1 *
      // 86 + 2 = 88. COLBASED, WIDTH and HEIGHT below record this layout.
      columns[std::size_t(c) * h + r] = face.row(r)[c];
    }
  }
  auto signature = std::make_unique<CSignDataMulti>();
  signature->addMetaFrame(SMetaFrame(7, static_cast<uint32_t>(columns.size()), "RAW_IMG", columns.data()));
  auto meta = CreateFloatFeatureObject("METADATA", 2027);
  meta->setIntParam("COLBASED", 1);
  meta->setIntParam("WIDTH", w);
  meta->setIntParam("HEIGHT", h);
  signature->add(std::move(meta));
  signature->setCuid(21);
  signature->setTuid(CSignatureID{1});
  signature->addMetaFrame(SMetaFrame(3, 4, "VER", "V01a"));
  signature->addMetaFrame(SMetaFrame(8, 4, "APP_TYPE", "FACE"));
  // Ownership passes to the container here, so the signature must be complete by now.
  m_out.content().attach(std::move(signature));
  return m_out;
}
