#pragma once
// The frame of the visual descriptors: an extractor turns a prepared image
// into one float vector; the set prepares the input once in every colour
// space its extractors want, runs them and appends each vector as a row of
// the extractor's named feature; the collector adapts the features and
// hands out the container.
//
// One set, its collector and its extractors serve one thread; separate
// objects may run on separate threads.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libs/lentix/CAdaptBase.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/COut.h"
#include "libs/lentix/IppImage.h"

struct SFeatureDescription {
  float msPerRow = 200.0f;
  std::map<std::string, std::string> stringParams;
  std::map<std::string, int32_t> intParams;
  std::map<std::string, float> floatParams;
  std::string name;
  int16_t typeId = 0;
};

class CVXtrBase {
 public:
  virtual ~CVXtrBase() = default;
  virtual std::string GetName() const = 0;
  virtual int16_t GetTypeId() const { return 1001; }
  // Rewritten on each call; a record per extractor.
  virtual const SFeatureDescription& GetParams() = 0;
  // The extractor's own vector, overwritten by the next call.
  virtual const std::vector<float>& Process(const IppImage* image) = 0;
  const std::vector<float>& Spare() const { return m_spare; }
  virtual int32_t GetFormatCode() const = 0;
  virtual int32_t Unused() const { return 0; }
  virtual void Reset() {}

 protected:
  SFeatureDescription m_params;
  std::vector<float> m_spare;
};

class CVXtrCollector {
 public:
  void Register(const std::vector<SFeatureDescription>& descriptions);
  void Add(const std::string& name, const std::vector<float>& values);
  CAudioSignMulti& Finish(const SFeatureDescription* meta);
  void Reserve(uint32_t length, COutBase& out);
  void SetId(uint32_t low, uint32_t high) {
    m_idLow = low;
    m_idHigh = high;
  }
  void ClearRows();
  std::map<std::string, CAdaptBase*>& adapters() { return m_adapters; }
  const std::map<std::string, CFeatureObject<float>*>& features() const { return m_features; }

 private:
  std::map<std::string, CFeatureObject<float>*> m_features;
  CAudioSignMulti m_container;
  uint32_t m_idLow = 0;
  uint32_t m_idHigh = 0;
  std::map<std::string, CAdaptBase*> m_adapters;
  float m_growth = 1.5f;
};

// Receives the input image and the finished container of every run.
class CVXtrPostProcessor {
 public:
  virtual ~CVXtrPostProcessor() = default;
  virtual void TakeImage(const IppImage& image) = 0;
  virtual int32_t TakeContainer(CAudioSignMulti& container) = 0;
};

class CVXtrSet {
 public:
  explicit CVXtrSet(CVXtrPostProcessor* postProcessor = nullptr);
  // Ends the set's use of the process-wide output object.
  ~CVXtrSet();
  CVXtrSet(const CVXtrSet&) = delete;
  CVXtrSet& operator=(const CVXtrSet&) = delete;
  // Extractors and adapters stay the caller's.
  void Setup(const std::vector<CVXtrBase*>& extractors, float rate);
  void SetAdapters(const std::map<std::string, CAdaptBase*>& adapters) { m_collector.adapters() = adapters; }
  std::map<std::string, CAdaptBase*>& GetAdapters() { return m_collector.adapters(); }
  int32_t Run(const IppImage& image, uint32_t value1, uint32_t value2);
  void Reset(bool full);
  CAudioSignMulti& Finish(const SFeatureDescription* meta) { return m_collector.Finish(meta); }
  void SetReservation(uint32_t length) { m_reservation = length; }
  const std::map<std::string, double>& timings() const { return m_timings; }
  const CVXtrCollector& collector() const { return m_collector; }

 private:
  void PrepareImages(const IppImage& image);

  uint32_t m_runs = 0;
  uint32_t m_reservation = 0;
  std::vector<CVXtrBase*> m_extractors;
  CVXtrCollector m_collector;
  CVXtrPostProcessor* m_postProcessor;
  std::map<int32_t, IppImage> m_prepared;
  std::map<std::string, double> m_timings;
  COutBase* m_out;
};
