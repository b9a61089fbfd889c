/*
 * Keeps feature objects by name and moves them to and from named frames. Writing asks each object
 * for its size, reserves a frame of that size and lets the object encode itself into it. Reading
 * looks just far enough into a frame to learn the name and element type, creates the matching
 * object and hands it the whole frame to decode. Both the excerpting constructor and readFrames()
 * throw if the map is empty at the end.
 */
#include "libs/lentix/CFeatObjMap.h"

#include <cstring>

#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/CMetaVec.h"
#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/zorm/ByteOrder.h"

namespace {

const char* const kFeatObj = "FeatObj";
constexpr uint32_t kFeatObjLength = 7;

}  // namespace

CFeatObjMap::CFeatObjMap(const CFeatObjMap& other, unsigned skipMs, unsigned durationMs, const std::string* name) {
  for (const auto& [key, object] : other.m_objects) {
    if (name == nullptr || key == *name) {
      m_objects[key] = object->createCopy(skipMs, durationMs);
    }
  }
  if (m_objects.empty()) {
    throw FeatureObjException(name ? "feature " + *name + " not found in map" : "feature map is empty");
  }
}

// The kind is ignored here and the type name alone decides; an override can use both. An unknown
// type name throws rather than giving null.
std::unique_ptr<CFeatureObjectBase> CFeatObjMap::createFeatureObject(int16_t, const std::string& typeName) {
  if (typeName == CFeatureObject<float>::elementTypeName()) {
    return std::make_unique<CFeatureObject<float>>();
  }
  if (typeName == CFeatureObject<unsigned char>::elementTypeName()) {
    return std::make_unique<CFeatureObject<unsigned char>>();
  }
  if (typeName == CFeatureObject<unsigned int>::elementTypeName()) {
    return std::make_unique<CFeatureObject<unsigned int>>();
  }
  throw FeatureObjException("unsupported feature object type");
}

void CFeatObjMap::add(std::unique_ptr<CFeatureObjectBase> object) {
  if (!object) {
    throw FeatureObjException("feature object is invalid");
  }
  const std::string name = object->getName();
  // Replacing an entry destroys the former object, so pointers that find() gave out for that name
  // become invalid.
  m_objects[name] = std::move(object);
}

CFeatureObjectBase* CFeatObjMap::find(const std::string& name) const {
  auto found = m_objects.find(name);
  return found == m_objects.end() ? nullptr : found->second.get();
}

std::size_t CFeatObjMap::writeFrames(CMetaVec& frames) {
  std::size_t added = 0;
  for (auto& entry : m_objects) {
    CFeatureObjectBase& object = *entry.second;
    // The settings go into the parameter maps first, because streamSize() counts what those maps
    // hold.
    object.storeSettings();
    const std::size_t size = object.streamSize();
    if (size > UINT32_MAX) {
      throw FeatureObjException("stream buffer overflow");
    }
    unsigned char* data = frames.addNew(kFeatObjLength, kFeatObj, static_cast<uint32_t>(size));
    object.writeToBuffer(data, size);
    ++added;
  }
  return added;
}

void CFeatObjMap::readFrames(const CMetaVec& frames, const std::string* name) {
  for (std::size_t i = 0; i < frames.count(); ++i) {
    const SMetaFrame& frame = frames[i];
    if (!frame.isNamed(kFeatObj, kFeatObjLength)) {
      continue;
    }
    // The head: version, kind, the object's name and its element type name.
    const unsigned char* data = frame.data();
    const std::size_t length = frame.dataLength();
    // With a three-letter name the type length sits at offset 8, so 6 + 3 = 9 bytes are needed;
    // the first test keeps data[4] from being read in a shorter frame.
    if (length < 5 || length < std::size_t{6} + data[4]) {
      throw FeatureObjException("format error in input stream");
    }
    const std::string objectName(reinterpret_cast<const char*>(data + 5), data[4]);
    if (name != nullptr && objectName != *name) {
      continue;
    }
    const std::size_t typeAt = 5 + std::size_t{data[4]};
    if (length < typeAt + 1 + data[typeAt]) {
      throw FeatureObjException("format error in input stream");
    }
    const std::string typeName(reinterpret_cast<const char*>(data + typeAt + 1), data[typeAt]);
    const auto kind = static_cast<int16_t>(zorm::GetBE16(data + 2));
    std::unique_ptr<CFeatureObjectBase> object = createFeatureObject(kind, typeName);
    // The object parses the head again, so it needs the frame from its first byte.
    object->readFromBuffer(data, length);
    add(std::move(object));
  }
  if (m_objects.empty()) {
    throw FeatureObjException(name ? "feature " + *name + " not found in stream" : "feature map is empty");
  }
}
