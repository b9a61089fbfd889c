#pragma once
// Where a picture comes from: fills a DIBData record, allocating header and
// pixels on the runtime heap, and frees what it allocated when it fails.

struct DIBData;

class IRV_DIBLoader {
 public:
  virtual ~IRV_DIBLoader() = default;
  virtual bool Load(DIBData& data) = 0;
};
