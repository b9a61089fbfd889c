/*
 * Maps distances to confidences by table lookup. Loading takes the table from the given system
 * data or, without any, from the lookup file, and turns exceptions into a logged failure. Applying
 * it sorts the results to find the nearest ones, measures each distance against their mean and
 * finally restores the index order.
 */
#include "libs/lentix/CLentixConfidence.h"

#include <algorithm>

#include "libs/lentix/CAudioSignContainer.h"
#include "libs/lentix/zorm/StandardException.h"
#include "platform/files/CFile.h"
#include "platform/files/PathConversion.h"
#include "platform/base/ProgramFile.h"
#include "platform/kernel/DebugStream.h"

namespace {

// A table is a few hundred values; anything near this is no table.
constexpr ULONGLONG kLargestTableFile = 16ull << 20;

// Throws on each failure and leaves reporting to load. The size limit is tested before the buffer
// is allocated, so an oversized file costs no memory.
void ReadTableFile(const std::string& linuxPath, CAudioSignMulti& out) {
  CFile file;
  if (!file.Open(platform::ToDrivePath(linuxPath).c_str(), CFile::modeRead | CFile::shareDenyNone)) {
    throw StandardException("cannot open " + linuxPath);
  }
  const ULONGLONG length = file.GetLength();
  if (length > kLargestTableFile) {
    throw StandardException("lookup table file too large");
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
  // A short read counts as a failure. An empty file skips the read and leaves the verdict to
  // loadFromBuffer.
  if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
    throw StandardException("cannot read " + linuxPath);
  }
  out.loadFromBuffer(bytes.data(), bytes.size(), nullptr);
}

}  // namespace

CLentixConfidence::CLentixConfidence(const std::string& featureName, const CAudioSignMulti* system) {
  if (!load(featureName, system)) {
    CDebugStream() << "Error while initializing Lookup tables in CLentixConfidence" << std::endl;
  }
}

std::string CLentixConfidence::lookupTablePath() {
  return platform::ProgramDataLinuxFolder() + "/" + kLookupTableFile;
}

bool CLentixConfidence::load(const std::string& featureName, const CAudioSignMulti* system) {
  try {
    CAudioSignMulti source;
    if (system != nullptr) {
      source = *system;
    } else {
      ReadTableFile(lookupTablePath(), source);
    }
    const CAudioSignContainer lookup(source);
    m_table = lookup.getMatrix(featureName);
    lookup.getFeatParam(featureName, "scale factor", m_scale);
    return true;
  } catch (const std::exception& e) {
    CDebugStream() << "Exeption: " << e.what() << std::endl;
    return false;
  } catch (...) {
    CDebugStream() << "unknown exception" << std::endl;
    return false;
  }
}

void CLentixConfidence::applyConfidence(std::vector<SClassifierResult>& results, std::size_t n) const {
  std::stable_sort(results.begin(), results.end(),
                   [](const SClassifierResult& a, const SClassifierResult& b) { return a.distance < b.distance; });
  const std::size_t nearest = std::min(n, results.size());
  float mean = 0.0f;
  for (std::size_t i = 0; i < nearest; ++i) {
    mean += results[i].distance;
  }
  if (nearest > 0) {
    mean /= static_cast<float>(nearest);
  }
  // An empty table makes this -1; the checks below then answer without reading an entry.
  const auto last = static_cast<int64_t>(m_table.cols()) - 1;
  for (SClassifierResult& r : results) {
    // An exact match is certain whatever the mean is.
    if (r.distance == 0.0f) {
      r.confidence = 100.0f;
      continue;
    }
    // Nearer than the mean gives a higher entry, and 0.5 rounds to the closest one: mean 10,
    // distance 7 and scale 2 give 6.5, so entry 6.
    const float argument = m_scale * (mean - r.distance) + 0.5f;
    // Far beyond the table in either direction: clamp before converting, so
    // that a huge distance cannot overflow the integer.
    if (!(argument > -1.0f)) {
      // The negated comparison also brings a NaN argument here instead of into the integer
      // conversion.
      r.confidence = 0.0f;
      continue;
    }
    if (argument >= static_cast<float>(last) + 1.0f) {
      r.confidence = 100.0f;
      continue;
    }
    const auto i = static_cast<int64_t>(argument);
    // Arguments between -1 and 0 truncate to entry 0.
    r.confidence = i > last ? 100.0f : i < 0 ? 0.0f : m_table.data()[i];
  }
  // Callers pair results with items by position, so the sort by distance must be undone.
  std::stable_sort(results.begin(), results.end(),
                   [](const SClassifierResult& a, const SClassifierResult& b) { return a.index < b.index; });
}
