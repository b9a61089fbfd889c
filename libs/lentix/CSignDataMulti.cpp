/*
 * Keeps a set of feature objects together with the meta frames that travel beside them, and
 * converts both from and to a container stream. On reading, the frames are copied, the objects are
 * built and the time is lifted out of its frame into m_time; fillStream puts them back together. A
 * time of 0 stands for none throughout.
 */
#include "libs/lentix/CSignDataMulti.h"

#include <algorithm>
#include <cstring>

#include "libs/lentix/CContainerStream.h"
#include "libs/lentix/CSignDataASE.h"
#include "libs/lentix/CSignDataSFM.h"
#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/zorm/ByteOrder.h"

namespace {

constexpr unsigned kFeatObjTag = 12;

}  // namespace

CSignDataMulti::CSignDataMulti(const CSignDataMulti& other, unsigned skipMs, unsigned durationMs,
                               const std::string* name)
    : CFeatObjMap(other, skipMs, durationMs, name) {
  m_frames.copyExcept(other.m_frames, kFeatObjTag);
  // Moves the time by the skipped span, rounded to the nearest second: 1499 ms adds 1, 1500 ms
  // adds 2. An unset time stays 0.
  m_time = other.m_time == 0 ? 0 : other.m_time + (skipMs + 500u) / 1000u;
  setActive(name);
}

CSignDataMulti::CSignDataMulti(const CContainerStream& stream, const std::string* name) {
  m_frames.copyExcept(stream, kFeatObjTag);
  readFrames(stream, name);
  // Needs the frames copied above, since it looks for the time there.
  takeTime();
  setActive(name);
}

void CSignDataMulti::setActive(const std::string* name) {
  if (name != nullptr && !objects().empty()) {
    // Takes the first object in map order, or null if it is not a float feature. The map keeps
    // ownership, so the pointer holds only while that object stays in it.
    m_active = dynamic_cast<CFeatureObject<float>*>(objects().begin()->second.get());
  }
}

std::unique_ptr<CFeatureObjectBase> CSignDataMulti::createFeatureObject(int16_t kind, const std::string& typeName) {
  if (kind == 1 || kind == 2) {
    return std::make_unique<CSignDataSFM>();
  }
  if (kind == 3) {
    return std::make_unique<CSignDataASE>();
  }
  return CFeatObjMap::createFeatureObject(kind, typeName);
}

CFeatureObject<float>* CSignDataMulti::getFloatFeature(const std::string* name) const {
  // A null name asks for the active feature alone; a name that is not the active one is looked up
  // in the map.
  if (m_active != nullptr && (name == nullptr || *name == m_active->getName())) {
    return m_active;
  }
  if (name == nullptr) {
    return nullptr;
  }
  return dynamic_cast<CFeatureObject<float>*>(find(*name));
}

const SMetaFrame* CSignDataMulti::findMetaFrame(const std::string& name) const {
  const int index = m_frames.find(name.data(), static_cast<uint32_t>(name.size()));
  return index < 0 ? nullptr : &m_frames[static_cast<std::size_t>(index)];
}

char* CSignDataMulti::getMetaText(const std::string& name, char* buffer, std::size_t size) const {
  if (size == 0) {
    return buffer;
  }
  std::size_t length = 0;
  if (const SMetaFrame* frame = findMetaFrame(name)) {
    const auto* data = reinterpret_cast<const char*>(frame->data());
    const std::size_t text = std::find(data, data + frame->dataLength(), '\0') - data;
    // Leaves room for the terminator: a five-character text in a buffer of 4 yields three
    // characters and the zero. A missing frame yields an empty text.
    length = std::min(text, size - 1);
    std::memcpy(buffer, data, length);
  }
  buffer[length] = '\0';
  return buffer;
}

bool CSignDataMulti::removeMetaFrames(const std::string& name) {
  const std::size_t before = m_frames.count();
  return m_frames.removeAllNamed(name.data(), static_cast<uint32_t>(name.size())) != before;
}

std::size_t CSignDataMulti::addMetaFrame(const SMetaFrame& frame) {
  m_frames.add(frame);
  return m_frames.count();
}

void CSignDataMulti::setMetaFrames(const CMetaVec& frames) {
  m_frames.copyExcept(frames, kFeatObjTag);
  takeTime();
}

void CSignDataMulti::takeTime() {
  const int index = m_frames.find("TIME", 4);
  // A time already set wins, and the frame then stays among the meta frames until fillStream
  // replaces it in its output.
  if (m_time != 0 || index < 0) {
    return;
  }
  const SMetaFrame& frame = m_frames[static_cast<std::size_t>(index)];
  // A frame too short to hold a time reads as none.
  m_time = frame.dataLength() >= 4 ? zorm::GetBE32(frame.data()) : 0;
  // Removed only after the time is read, because the reference points into the list. A too short
  // frame is removed as well.
  m_frames.remove(index);
}

void CSignDataMulti::setTuid(CSignatureID id) {
  // Drops the earlier frame first so that setting the id again replaces it.
  if (const int index = m_frames.find("Tuid", 4); index >= 0) {
    m_frames.remove(index);
  }
  zorm::PutBE64(m_frames.addNew(4, "Tuid", 8), id.value);
}

CSignatureID CSignDataMulti::getTuid() const {
  const SMetaFrame* frame = findMetaFrame("Tuid");
  // A missing or too short frame reads as id 0.
  return CSignatureID{frame != nullptr && frame->dataLength() >= 8 ? zorm::GetBE64(frame->data()) : 0};
}

void CSignDataMulti::setCuid(uint32_t value) {
  if (const int index = m_frames.find("Cuid", 4); index >= 0) {
    m_frames.remove(index);
  }
  zorm::PutBE32(m_frames.addNew(4, "Cuid", 4), value);
}

void CSignDataMulti::fillStream(CContainerStream& stream, IRsaObject* signer) {
  stream.clear();
  stream.reserve(objectCount() + m_frames.count() + 1);
  for (std::size_t i = 0; i < m_frames.count(); ++i) {
    // Feature frames are written from the live objects by writeFrames below, so a meta frame of
    // that name is not passed on.
    if (!m_frames[i].isNamed("FeatObj", 7)) {
      stream.add(m_frames[i]);
    }
  }
  if (m_time != 0) {
    // A TIME frame can still be among the copied ones, for instance through addMetaFrame; m_time
    // takes its place so that the two do not compete.
    if (const int index = stream.find("TIME", 4); index >= 0) {
      stream.remove(index);
    }
    zorm::PutBE32(stream.addNew(4, "TIME", 4), m_time);
  }
  // By this point the stream has been cleared and holds the meta frames, so a caller that catches
  // the exception does not get its old content back.
  if (writeFrames(stream) == 0) {
    throw FeatureObjException("no feature object to stream");
  }
  // The signer is optional and is attached once all frames are in the stream.
  if (signer != nullptr) {
    stream.attachSigner(signer);
  }
}
