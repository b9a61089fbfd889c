#include "libs/lentix/IGXR_Container.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/IGXR_CBStream.h"

namespace {

// Signature errors keep their own message; thrown texts become the
// message; anything else is unknown.
template <typename Operation>
auto Translated(Operation operation) {
  try {
    return operation();
  } catch (const GXR_Exception&) {
    throw;
  } catch (const std::string& text) {
    throw GXR_Exception(text);
  } catch (const std::exception& error) {
    throw GXR_Exception(error.what());
  } catch (...) {
    throw GXR_Exception("Unknown Error");
  }
}

}  // namespace

IGXR_Container::IGXR_Container() : m_content(std::make_unique<CSignDataMulti>()) {}

IGXR_Container::IGXR_Container(const IGXR_Container& other) : m_version(other.m_version), m_content(other.m_content) {}

IGXR_Container& IGXR_Container::operator=(const IGXR_Container& other) {
  if (&other != this) {
    CAudioSignMulti copy(other.m_content);
    m_content.swap(copy);
    m_version = other.m_version;
  }
  return *this;
}

IGXR_Container::~IGXR_Container() = default;

void IGXR_Container::save(std::ostream& out) {
  if (!m_content.isValid()) {
    throw GXR_Exception("GXR Container not init");
  }
  Translated([&] { return m_content.saveToStream(out); });
}

void IGXR_Container::load(std::istream& in) {
  m_content.reset();
  Translated([&] {
    m_content.load(in, nullptr);
    return 0;
  });
}

std::vector<unsigned char> IGXR_Container::saveToBuffer() const {
  std::vector<unsigned char> bytes;
  Translated([&] { return m_content.saveToBuffer(bytes).size(); });
  return bytes;
}

void IGXR_Container::loadFromBuffer(const unsigned char* bytes, std::size_t length) {
  Translated([&] { return m_content.loadFromBuffer(bytes, length, nullptr); });
}

const std::string& IGXR_Container::getFeatureVersion() {
  if (!m_content.isValid()) {
    throw GXR_Exception("GXR Container is empty");
  }
  char text[256];
  m_version = m_content.signature()->getMetaText("VER", text, sizeof text);
  return m_version;
}

EGXRReturn SaveContainer(const IGXR_Container& container, IGXR_CBStream& stream) {
  try {
    const std::vector<unsigned char> bytes = container.saveToBuffer();
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
      return GXR_Error;
    }
    return stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  } catch (...) {
    return GXR_Error;
  }
}

EGXRReturn LoadContainer(IGXR_Container& container, IGXR_CBStream& stream) {
  try {
    const int size = stream.GetSize();
    if (size < 0) {
      return GXR_Error;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    int length = size;
    if (stream.Read(bytes.data(), length) != GXR_Ok) {
      return GXR_Error;
    }
    container.loadFromBuffer(bytes.data(), std::min(bytes.size(), static_cast<std::size_t>(length < 0 ? 0 : length)));
    return GXR_Ok;
  } catch (...) {
    return GXR_Error;
  }
}
