/*
 * Turns each image into one new row per extractor and hands the rows out as a container. Setup
 * must come first, since it registers a named feature for each extractor and notes which colour
 * formats are wanted. Run then converts the image once per format, calls the extractors and
 * appends their vectors through the collector. The collector's map holds bare pointers to features
 * that the container owns, so both are rebuilt together. With a post-processor, every Run also
 * finishes the container and passes it on.
 */
#include "libs/lentix/CVXtr.h"

#include <cmath>

#include "libs/lentix/SMetaFrame.h"
#include "libs/lentix/TickClock.h"
#include "libs/lentix/VXtrException.h"
#include "libs/lentix/util/ipp_process/IppProcess.h"
#include "libs/lentix/zorm/StandardException.h"
#include "libs/lentix/zorm/WrapVector.h"
#include "platform/kernel/DebugStream.h"

void CVXtrCollector::Register(const std::vector<SFeatureDescription>& descriptions) {
  // The map goes first, because its pointers refer to features that the container is about to
  // drop.
  m_features.clear();
  m_container.reset();
  auto set = std::make_unique<CSignDataMulti>();
  for (const SFeatureDescription& d : descriptions) {
    auto feature = std::make_unique<CFeatureObject<float>>(d.name, d.typeId);
    feature->setMsPerRow(d.msPerRow);
    for (const auto& [name, value] : d.stringParams) {
      feature->setStringParam(name, value);
    }
    for (const auto& [name, value] : d.intParams) {
      feature->setIntParam(name, value);
    }
    for (const auto& [name, value] : d.floatParams) {
      feature->setFloatParam(name, value);
    }
    // The pointer has to be taken before the move below empties the unique_ptr.
    m_features[d.name] = feature.get();
    set->add(std::move(feature));
  }
  m_container.attach(std::move(set));
}

void CVXtrCollector::Add(const std::string& name, const std::vector<float>& values) {
  const auto it = m_features.find(name);
  if (it == m_features.end()) {
    throw StandardException("feature to fill up was not inizialized");
  }
  HeapMatrix<float>& m = it->second->matrix();
  // Grows by half plus one row, so 10 rows make room for 16. An empty matrix has no columns yet
  // and skips this step. m_growth only switches the step on or off; the factor is the 1.5 below.
  if (m_growth != 0.0f && m.capacity() < (uint64_t{m.rows()} + 1) * m.cols()) {
    const auto more = static_cast<uint64_t>(m.rows() * 1.5 + 1 - m.rows());
    m.reserve((uint64_t{m.rows()} + more) * m.cols());
  }
  m.appendRow(BaseVector<float>(const_cast<float*>(values.data()), static_cast<uint32_t>(values.size())));
}

void CVXtrCollector::Reserve(uint32_t length, COutBase& out) {
  for (auto& [name, feature] : m_features) {
    HeapMatrix<float>& m = feature->matrix();
    const float msPerRow = feature->getMsPerRow();
    // The width is unknown until a first row has been added, and the negated comparison also skips
    // a NaN row length.
    if (!(msPerRow > 0) || m.cols() == 0) {
      continue;
    }
    // The length is in seconds: 60 at 200 ms per row makes 300 rows. With 1 row present b is 299,
    // and 100 spare rows on top reserve 400.
    const int64_t b = static_cast<int64_t>(length * 1000.0 / msPerRow) - m.rows();
    if (b > 0) {
      m.reserve((uint64_t{m.rows()} + b + 100) * m.cols());
      out.Stream() << "data reserved for feature: " << name << " - " << m.capacity() << " float values"
                   << " feat width: " << m.cols() << std::endl;
    }
  }
  // Turns off the stepwise growth in Add for all features, including those skipped above.
  m_growth = 0.0f;
}

void CVXtrCollector::ClearRows() {
  for (auto& [name, feature] : m_features) {
    feature->matrix() = HeapMatrix<float>();
  }
}

CAudioSignMulti& CVXtrCollector::Finish(const SFeatureDescription* meta) {
  CSignDataMulti* set = m_container.signature();
  if (set == nullptr) {
    throw StandardException("feature to fill up was not inizialized");
  }
  if (meta != nullptr) {
    for (const auto& [name, value] : meta->stringParams) {
      // The collector's container serves every run: an entry of the last
      // run is replaced, not repeated.
      set->removeMetaFrames(name);
      set->addMetaFrame(SMetaFrame(static_cast<uint32_t>(name.size()), static_cast<uint32_t>(value.size()),
                                   name.data(), value.data()));
    }
  }
  for (auto& [name, feature] : m_features) {
    const auto adapter = m_adapters.find(name);
    if (adapter != m_adapters.end() && adapter->second != nullptr) {
      HeapMatrix<float> adapted;
      // A null adapter counts as none. The adapted rows replace the feature's own, so a later
      // Finish without ClearRows hands these rows to the adapter again. ADAPTED records which case
      // applied.
      adapter->second->Adapt(feature, adapted, false);
      feature->matrix() = adapted;
      feature->setIntParam("ADAPTED", 1);
    } else {
      feature->setIntParam("ADAPTED", 0);
    }
  }
  m_container.setSignatureId(CSignatureID{(uint64_t{m_idHigh} << 32) | m_idLow});
  return m_container;
}

CVXtrSet::CVXtrSet(CVXtrPostProcessor* postProcessor)
    : m_postProcessor(postProcessor), m_out(CreateDefaultOut(kOutStdout)) {}

CVXtrSet::~CVXtrSet() { ReleaseDefaultOut(); }

void CVXtrSet::Setup(const std::vector<CVXtrBase*>& extractors, float rate) {
  float r = 0;
  // The inverse is used as milliseconds per row, so a rate of 0.005 gives 200. A rate of 0 leaves
  // each extractor its own value.
  if (rate != 0) {
    r = 1.0f / rate;
  }
  m_extractors = extractors;
  std::vector<SFeatureDescription> descriptions;
  for (CVXtrBase* extractor : m_extractors) {
    IppImage blank;
    blank.allocate(200, 200, 3, kDepth8u, false, kFormatRgb, kOrientBottomLeft);
    // PrepareImages walks the keys of this map, so extractors with the same format code share one
    // conversion. The blank image only holds the place until the first Run.
    m_prepared[extractor->GetFormatCode()] = blank;
    m_timings[extractor->GetName()] = 0;
    SFeatureDescription d = extractor->GetParams();
    if (rate != 0) {
      d.msPerRow = r;
    }
    d.name = extractor->GetName();
    d.typeId = extractor->GetTypeId();
    descriptions.push_back(d);
  }
  m_collector.Register(descriptions);
}

void CVXtrSet::PrepareImages(const IppImage& image) {
  for (auto& [code, prepared] : m_prepared) {
    // Code 0 accepts the input in whatever format it has.
    if (code == 0 || code == image.formatCode()) {
      prepared.wrap(image);
      continue;
    }
    IppImage swapped;
    const IppImage* base = &image;
    // The conversions below start from RGB, so BGR input is swapped once first. Any other format
    // can only be passed through unchanged by the branch above.
    if (image.formatCode() == kFormatBgr) {
      SwapRedBlue(image, swapped);
      base = &swapped;
    } else if (image.formatCode() != kFormatRgb) {
      throw VXtrException("Wrong Base Color Space for Color Space adaption");
    }
    switch (code) {
      case kFormatGrey:
        ConvertRGBToGray(*base, prepared);
        break;
      case kFormatRgb:
        prepared.copyFrom(*base);
        break;
      case kFormatBgr:
        SwapRedBlue(*base, prepared);
        break;
      case kFormatHsv:
        ConvertRGBToHSV(*base, prepared);
        break;
      case kFormatYuv:
        ConvertRGBToYUV(*base, prepared);
        break;
      case kFormatLuv:
        ConvertRGBToLUV(*base, prepared);
        break;
      default:
        throw VXtrException("Color Space to convert to is not supported");
    }
  }
}

int32_t CVXtrSet::Run(const IppImage& image, uint32_t value1, uint32_t value2) {
  // Waits for the second run, because the first one gives each matrix the width that Reserve
  // needs.
  if (m_runs == 1 && m_reservation != 0) {
    m_collector.Reserve(m_reservation, *m_out);
  }
  m_collector.SetId(value1, value2);
  PrepareImages(image);
  const double frequency = TickFrequency();
  for (CVXtrBase* extractor : m_extractors) {
    const std::string name = extractor->GetName();
    const int64_t start = ReadTicks();
    // A failing extractor loses only its own row and the others still run, so features can end up
    // with different row counts. The time is added either way. A failure in PrepareImages, by
    // contrast, ends the whole run.
    try {
      const std::vector<float>& v = extractor->Process(&m_prepared[extractor->GetFormatCode()]);
      m_collector.Add(name, v);
    } catch (const std::exception& e) {
      CDebugStream() << name << " : " << e.what() << std::endl;
    } catch (...) {
      CDebugStream() << name << " : Unknown exception" << std::endl;
    }
    m_timings[name] += static_cast<double>(ReadTicks() - start) / frequency;
  }
  // Counts the extractors that were called, failed ones included, unless the post-processor
  // supplies the result.
  int32_t result = static_cast<int32_t>(m_extractors.size());
  if (m_postProcessor != nullptr) {
    m_postProcessor->TakeImage(image);
    result = m_postProcessor->TakeContainer(m_collector.Finish(nullptr));
  }
  ++m_runs;
  return result;
}

void CVXtrSet::Reset(bool full) {
  m_collector.ClearRows();
  if (full) {
    for (CVXtrBase* extractor : m_extractors) {
      extractor->Reset();
    }
    // Restarting the count makes the second run after a full reset reserve memory again. The
    // accumulated timings stay until Setup.
    m_runs = 0;
  }
}
