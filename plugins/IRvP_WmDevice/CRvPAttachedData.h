#pragma once
// The bytes an object attaches (its preview, or a local file's path),
// owned by the handed-out object.

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDevice.h"

class CRvPAttachedData : public IRvPAttachedData, public CRvPInterface {
 public:
  explicit CRvPAttachedData(std::vector<uint8_t> data) : m_data(std::move(data)) {}
  // A path, kept with its ending zero.
  explicit CRvPAttachedData(const std::string& text) : m_data(text.begin(), text.end()) { m_data.push_back(0); }

  const uint8_t* GetData() override { return m_data.data(); }
  uint32_t GetSize() override { return static_cast<uint32_t>(m_data.size()); }

  // Hands a new object of `data` to `out`: RVP_OK, or RVP_FAILED without
  // memory.
  static int32_t HandOut(void** out, std::vector<uint8_t> data);
  static int32_t HandOut(void** out, const std::string& text);

 private:
  std::vector<uint8_t> m_data;
};
