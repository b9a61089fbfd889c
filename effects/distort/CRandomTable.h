#pragma once
// A table of 1024 random values in -1..1, read from a moving window so that
// per-pixel noise costs no generator call. Each user keeps its own table.

#include <cstdint>
#include <random>

class CRandomTable {
 public:
  CRandomTable();
  float Next();
  // The explode maps' shared table.
  static CRandomTable& Shared();

 private:
  // The C runtime's range, kept so the values spread as before.
  int Rand();

  std::minstd_rand m_engine;
  float m_values[1024];
  int32_t m_raw[1024];
  int m_counter = 0;
  int m_offset = 0;
};
