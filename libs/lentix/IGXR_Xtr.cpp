#include "libs/lentix/IGXR_Xtr.h"

#include <map>
#include <vector>

#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/CAudioSignContainer.h"
#include "libs/lentix/COut.h"
#include "libs/lentix/CVXtr.h"
#include "libs/lentix/CVXtrDescriptors.h"
#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/LentixGuard.h"
#include "libs/lentix/VXtrException.h"
#include "libs/lentix/util/ipp_process/IppProcess.h"
#include "platform/kernel/DebugStream.h"

// The descriptor set of a photo extractor with the extractors and the
// adapter it runs; the set only borrows them.
struct PhotoExtractorSet {
  // The log file the set writes to, made before the set and released after
  // it.
  struct Log {
    Log() { CreateDefaultOut(kOutFile); }
    ~Log() { ReleaseDefaultOut(); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
  } log;
  CVXtrLayoutDescriptor layout{3};
  CAdaptLayoutDesc layoutAdapter{3, 193, 1.0f};
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{1, 1, 0, 4, 4, true, "EDGEHIST", 0}};
  CVXtrScalCol scalcol;
  CVXtrColStruct colstruct;
  CVXtrSet set;
};

namespace {

std::unique_ptr<PhotoExtractorSet> MakePhotoSet(IGXR_Container* sysData) {
  CDebugStream() << "VXTR" << std::endl;
  auto photo = std::make_unique<PhotoExtractorSet>();
  if (sysData == nullptr || !sysData->hasContent()) {
    throw GXR_Exception("no sysdata available");
  }
  const CAudioSignContainer system(sysData->content());
  const std::string name = photo->layout.GetName();
  if (!system.hasFeature(name + "_MEAN") || !system.hasFeature(name + "_STD")) {
    throw GXR_Exception("sysdata contain no mean std data");
  }
  CDebugStream() << "setNormData" << std::endl;
  photo->layoutAdapter.setNormData(system.getMatrix(name + "_MEAN"), system.getMatrix(name + "_STD"));
  photo->set.Setup({&photo->layout, &photo->edges, &photo->scalcol, &photo->colstruct}, 0);
  photo->set.SetAdapters({{name, &photo->layoutAdapter}});
  return photo;
}

}  // namespace

IGXR_Xtr::IGXR_Xtr(int type, IGXR_Container* sysData) : m_type(type) {
  if (type != 0 && type != 1) {
    throw GXR_Exception("extractor type not supported");
  }
  GXRGuarded("Unknown Error", [&] {
    if (type == 1) {
      m_photo = MakePhotoSet(sysData);
    } else {
      m_chain = std::make_unique<CPreprocessHolder>(0x03, std::vector<std::unique_ptr<CPreprocessBase>>(), IppImage());
    }
    return 0;
  });
}

IGXR_Xtr::~IGXR_Xtr() = default;

IGXR_Container& IGXR_Xtr::extractFeaturePos(unsigned char* bits, int width, int height, int stride, CExifInfoBase*,
                                            const S_Position& position) {
  FacePointMap points;
  points[3] = FacePoint{position.x0, position.y0};
  points[4] = FacePoint{position.x1, position.y1};
  if (m_type == 0) {
    return extract(bits, width, height, stride, points);
  }
  return *GXRGuarded("Unknown Error", [&] { return &extract(bits, width, height, stride, {}); });
}

IGXR_Container& IGXR_Xtr::extractFeaturePnt(unsigned char* bits, int width, int height, int stride, CExifInfoBase*,
                                            const S_FacePoints& p) {
  return *GXRGuarded("Unknown Error", [&] {
    FacePointMap points;
    if (m_type == 0) {
      points[0] = FacePoint{p.eye1X, p.eye1Y};
      points[1] = FacePoint{p.eye2X, p.eye2Y};
      points[2] = FacePoint{p.mouthX, p.mouthY};
    }
    return &extract(bits, width, height, stride, points);
  });
}

IGXR_Container& IGXR_Xtr::extract(unsigned char* bits, int width, int height, int stride, const FacePointMap& points) {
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
  if (m_photo) {
    describePhoto(rgb);
  } else {
    extractFace(rgb, points);
  }
  return m_out;
}

void IGXR_Xtr::describePhoto(const IppImage& rgb) {
  CVXtrSet& set = m_photo->set;
  set.Reset(true);
  set.Run(rgb, 1, 0);
  // The set only reports a descriptor that failed (a picture too small
  // for it); a container without it would pass for a described photo.
  for (const auto& [name, feature] : set.collector().features()) {
    if (feature->matrix().rows() == 0) {
      throw GXR_Exception("no " + name + " descriptor of the picture");
    }
  }
  SFeatureDescription meta;
  meta.stringParams["APP_TYPE"] = "IMAGE";
  meta.stringParams["VER"] = "V10";
  m_out.content() = set.Finish(&meta);
}

void IGXR_Xtr::extractFace(const IppImage& rgb, const FacePointMap& points) {
  IppImage face;
  m_chain->Apply(rgb, face, points);
  if (!face.isValid() || face.channels() != 1 || face.depth() != kDepth8u) {
    throw GXR_Exception("extract: makevec");
  }
  const int w = face.width();
  const int h = face.height();
  std::vector<unsigned char> columns(std::size_t(w) * h);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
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
  m_out.content().attach(std::move(signature));
}
