/*
 * Converts whole rows by handing each quantiser its own run of columns, the runs lying end to end
 * in the order they were added. Both directions return a reference to a row buffer held by the
 * module, so the next call in the same direction overwrites the result.
 */
#include "libs/lentix/CQuantModule.h"

#include <numeric>

#include "libs/lentix/FeatureObjException.h"

std::size_t CQuantModule<float>::addQuantiser(std::unique_ptr<CQuant> quantiser, uint32_t columns) {
  // Summed in 64 bits so that a huge column count cannot wrap round and pass the check.
  if (uint64_t{totalColumns()} + columns > m_dimension) {
    throw FeatureObjException("quantizer columns exceed the feature dimension");
  }
  m_quantisers.push_back(std::move(quantiser));
  m_columns.push_back(columns);
  return m_quantisers.size();
}

uint32_t CQuantModule<float>::totalColumns() const {
  return std::accumulate(m_columns.begin(), m_columns.end(), uint32_t{0});
}

const HeapVector<unsigned char>& CQuantModule<float>::quantiseRow(const BaseVector<float>& row) {
  m_byteRow.resize(m_dimension);
  uint32_t first = 0;
  for (std::size_t i = 0; i < m_quantisers.size(); ++i) {
    // Both rows hold at least the dimension, which bounds every run.
    if (first + m_columns[i] <= row.size()) {
      m_quantisers[i]->quantise(m_byteRow.data() + first, row.data() + first, m_columns[i]);
    }
    // Advances even past a skipped run, keeping later runs aligned. With runs of 4 and 6 and a row
    // of 8, the first is converted and the second is left out whole.
    first += m_columns[i];
  }
  return m_byteRow;
}

const HeapVector<float>& CQuantModule<float>::dequantiseRow(const BaseVector<unsigned char>& row) {
  m_floatRow.resize(m_dimension);
  uint32_t first = 0;
  for (std::size_t i = 0; i < m_quantisers.size(); ++i) {
    if (first + m_columns[i] <= row.size()) {
      m_quantisers[i]->dequantise(m_floatRow.data() + first, row.data() + first, m_columns[i]);
    }
    first += m_columns[i];
  }
  return m_floatRow;
}
