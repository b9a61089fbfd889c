#pragma once
// The encoders a conversion thread keeps between its jobs, one slot per
// encoder type; each is made when a job first asks for its type and lives
// until the cache ends with the thread.

#include <array>
#include <memory>

#include "audio/encoders/CAudioEncoder.h"
#include "audio/encoders/TEncoderSettings.h"

class CEncoderCache {
 public:
  CEncoderCache() = default;
  CEncoderCache(const CEncoderCache&) = delete;
  CEncoderCache& operator=(const CEncoderCache&) = delete;

  // The slot's encoder, made on first demand; null for a type outside
  // 1 to 19 or one without an encoder. Stays the cache's.
  CAudioEncoder* Get(DWORD type);
  void Clear();

 private:
  std::array<std::unique_ptr<CAudioEncoder>, kEncoderTypeCount> m_slots;
};
