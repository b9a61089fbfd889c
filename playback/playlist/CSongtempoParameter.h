#pragma once
// Two numbers an entry carries for its song's tempo, stored as the 8-byte
// "STPO" chunk of its "PLES" list. The program keeps and copies them and
// gives them no meaning of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

class CSongtempoParameter {
 public:
  static constexpr size_t kBodyBytes = 8;

  CSongtempoParameter() = default;
  // Null gives the defaults.
  explicit CSongtempoParameter(const CSongtempoParameter* other);
  CSongtempoParameter(const CSongtempoParameter&) = default;
  CSongtempoParameter& operator=(const CSongtempoParameter&) = default;
  virtual ~CSongtempoParameter() = default;

  // A body of any size other than 8 gives the defaults.
  void ReadChunk(const uint8_t* body, size_t size);
  int WriteChunk(std::vector<uint8_t>& out) const;

  int32_t Value1 = 0;
  int32_t Value2 = 0;
};
