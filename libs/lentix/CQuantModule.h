#pragma once
// A row converter between floats and bytes: quantisers in column order,
// each covering a run of consecutive columns.

#include <cstdint>
#include <memory>
#include <vector>

#include "libs/lentix/CQuant.h"
#include "libs/lentix/zorm/HeapVector.h"

template <typename T>
class CQuantModule;

template <>
class CQuantModule<float> {
 public:
  explicit CQuantModule(uint32_t dimension) : m_dimension(dimension) {}
  virtual ~CQuantModule() = default;

  // Takes ownership; returns the number of quantisers. Refuses (throws
  // FeatureObjException) counts that would run past the dimension.
  std::size_t addQuantiser(std::unique_ptr<CQuant> quantiser, uint32_t columns);
  uint32_t totalColumns() const;
  uint32_t dimension() const { return m_dimension; }
  const std::vector<std::unique_ptr<CQuant>>& quantisers() const { return m_quantisers; }

  // Columns that no quantiser covers keep what the reused row held (zero
  // for a fresh row).
  const HeapVector<unsigned char>& quantiseRow(const BaseVector<float>& row);
  const HeapVector<float>& dequantiseRow(const BaseVector<unsigned char>& row);

 private:
  uint32_t m_dimension;
  std::vector<std::unique_ptr<CQuant>> m_quantisers;
  std::vector<uint32_t> m_columns;
  HeapVector<unsigned char> m_byteRow;
  HeapVector<float> m_floatRow;
};
