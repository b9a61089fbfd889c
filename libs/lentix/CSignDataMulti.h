#pragma once
// One feature container in memory: feature objects by name, the other meta
// frames in order, a start time ("TIME", seconds) and, when built for one
// named feature, that feature as the active one.

#include <cstdint>
#include <string>

#include "libs/lentix/CFeatObjMap.h"
#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/CMetaVec.h"

class CContainerStream;
class IRsaObject;

// A 64-bit identifier; 0 is invalid.
struct CSignatureID {
  uint64_t value = 0;
  bool isValid() const { return value != 0; }
};

class CSignDataMulti : public CFeatObjMap {
 public:
  CSignDataMulti() = default;
  CSignDataMulti(const CSignDataMulti& other, unsigned skipMs, unsigned durationMs, const std::string* name);
  CSignDataMulti(const CContainerStream& stream, const std::string* name);

  // Kinds 1 and 2 the spectral-flatness object, 3 the envelope object;
  // otherwise by element type name.
  std::unique_ptr<CFeatureObjectBase> createFeatureObject(int16_t kind, const std::string& typeName) override;
  CFeatureObject<float>* getFloatFeature(const std::string* name) const;

  CMetaVec& getMetaFrames() { return m_frames; }
  const CMetaVec& getMetaFrames() const { return m_frames; }
  const SMetaFrame* findMetaFrame(const std::string& name) const;
  char* getMetaText(const std::string& name, char* buffer, std::size_t size) const;
  bool removeMetaFrames(const std::string& name);
  std::size_t addMetaFrame(const SMetaFrame& frame);
  void setMetaFrames(const CMetaVec& frames);
  void takeTime();
  uint32_t time() const { return m_time; }
  void setTime(uint32_t seconds) { m_time = seconds; }
  void setTuid(CSignatureID id);
  CSignatureID getTuid() const;
  void setCuid(uint32_t value);

  // Prepares the stream for writing: the frames, "TIME", then one
  // "FeatObj" frame per object.
  void fillStream(CContainerStream& stream, IRsaObject* signer);

 private:
  void setActive(const std::string* name);

  CMetaVec m_frames;
  uint32_t m_time = 0;
  CFeatureObject<float>* m_active = nullptr;
};
