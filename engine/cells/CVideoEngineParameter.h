#pragma once
// One typed cell through which GUI threads hand a value to the engine (or
// read one back). The first write fixes the type, and for a block its size;
// a read reports a value only while the cell is dirty, and a taking read
// clears that.

#include <cstddef>
#include <cstdint>
#include <vector>

class CVideoEngineParameter {
 public:
  enum Type : int32_t { kUnset = 0, kInt = 1, kPair = 2, kBlock = 3 };

  explicit CVideoEngineParameter(int32_t identifier) : m_identifier(identifier) {}
  virtual ~CVideoEngineParameter() = default;

  int WriteInt(int32_t value);
  int WritePair(int32_t first, int32_t second);
  int WriteBlock(const void* bytes, size_t length);
  // Writes a block without making it pending again.
  int RewriteBlock(const void* bytes, size_t length);

  int ReadInt(int32_t& value, bool take);
  int ReadPair(int32_t& first, int32_t& second, bool take);
  // `capacity` must hold the whole block.
  int ReadBlock(void* bytes, size_t capacity, bool take);

  int32_t GetIdentifier() const { return m_identifier; }
  bool IsDirty() const { return m_dirty != 0; }

 private:
  int Store(Type type, const void* bytes, size_t length, bool markDirty);
  int Load(Type type, void* bytes, size_t capacity, bool take);

  int32_t m_dirty = 0;
  int32_t m_identifier;
  Type m_type = kUnset;
  std::vector<uint8_t> m_value;
};
