#pragma once
// The crossfades a slideshow blends two pictures with: each has an id and
// a name and mixes a second frame into the first at a position of 0-255
// (255: the first alone, 0: the second alone).

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CCrossfade {
 public:
  CCrossfade(int id, const char* name) : m_id(id), m_name(name) {}
  virtual ~CCrossfade() = default;
  int GetId() const { return m_id; }
  const std::string& GetName() const { return m_name; }
  // Both frames hold the padded 24-bit rows of a `width` x `height`
  // picture.
  virtual void Mix(BYTE* frame, const BYTE* second, int width, int height, int position) = 0;

 private:
  int m_id;
  std::string m_name;
};

// The cross-dissolve: the plain weighted blend of the two frames.
class CVCFFade : public CCrossfade {
 public:
  static constexpr int kId = 1;
  CVCFFade() : CCrossfade(kId, "Crossfade") {}
  void Mix(BYTE* frame, const BYTE* second, int width, int height, int position) override;
};

// The crossfades there are, in the order a choice lists them.
std::vector<std::unique_ptr<CCrossfade>> MakeCrossfadeList();
