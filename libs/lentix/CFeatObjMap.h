#pragma once
// Feature objects by name (byte-wise order), owned by the map, and their
// passage to and from "FeatObj" frames.

#include <map>
#include <memory>
#include <string>

#include "libs/lentix/CFeatureObjectBase.h"

class CMetaVec;

class CFeatObjMap {
 public:
  CFeatObjMap() = default;
  // Excerpts of the other's objects (all, or only the one named); throws
  // "feature map is empty" / "feature <name> not found in map" when none.
  CFeatObjMap(const CFeatObjMap& other, unsigned skipMs, unsigned durationMs, const std::string* name);
  CFeatObjMap(const CFeatObjMap&) = delete;
  CFeatObjMap& operator=(const CFeatObjMap&) = delete;
  virtual ~CFeatObjMap() = default;

  virtual std::unique_ptr<CFeatureObjectBase> createFeatureObject(int16_t kind, const std::string& typeName);

  // Throws "feature object is invalid" for null; replaces an object of the
  // same name.
  void add(std::unique_ptr<CFeatureObjectBase> object);
  CFeatureObjectBase* find(const std::string& name) const;
  void clearObjects() { m_objects.clear(); }
  std::size_t objectCount() const { return m_objects.size(); }
  const std::map<std::string, std::unique_ptr<CFeatureObjectBase>>& objects() const { return m_objects; }

  // One "FeatObj" frame per object, in name order; returns the frames added.
  std::size_t writeFrames(CMetaVec& frames);
  // Objects from the "FeatObj" frames (only the one named when a name is
  // given); throws when none was read.
  void readFrames(const CMetaVec& frames, const std::string* name);

 private:
  std::map<std::string, std::unique_ptr<CFeatureObjectBase>> m_objects;
};
