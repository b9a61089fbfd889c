#pragma once
// Where a picture goes: reads header and pixels of a DIBData record.

struct DIBData;

class IRV_DIBWriter {
 public:
  virtual ~IRV_DIBWriter() = default;
  virtual bool Write(const DIBData& data) = 0;
};
