#pragma once
// Everything the library knows about one image: a signature of named
// feature objects and meta entries, saved and loaded as a container
// stream. Exported by the library.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/LentixExport.h"

class IGXR_CBStream;

class LENTIX_EXPORT IGXR_Container {
 public:
  IGXR_Container();
  IGXR_Container(const IGXR_Container& other);
  // A copy that fails leaves this container as it was.
  IGXR_Container& operator=(const IGXR_Container& other);
  ~IGXR_Container();

  void save(std::ostream& out);
  void load(std::istream& in);
  // The "VER" meta entry, at most 255 characters.
  const std::string& getFeatureVersion();

  // The container's whole stream in memory, and back: the byte images the
  // host keeps in its files and caches.
  std::vector<unsigned char> saveToBuffer() const;
  void loadFromBuffer(const unsigned char* bytes, std::size_t length);

  bool hasContent() const { return m_content.isValid(); }
  CAudioSignMulti& content() { return m_content; }

 private:
  std::string m_version;
  CAudioSignMulti m_content;
};

// Through the host's stream interface: one Write of the whole stream; one
// Read of GetSize bytes. GXR_Error on any failure.
LENTIX_EXPORT EGXRReturn SaveContainer(const IGXR_Container& container, IGXR_CBStream& stream);
LENTIX_EXPORT EGXRReturn LoadContainer(IGXR_Container& container, IGXR_CBStream& stream);
