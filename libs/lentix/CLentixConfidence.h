#pragma once
// Turns one classifier's distances into confidences 0 .. 100: a distance
// is judged by how far it lies below the mean of the nearest results, read
// densely from a table. Table and scale come from a float feature object
// named after the classifier's feature (its matrix and its float parameter
// "scale factor"), in the system data or in the lookup-table file of the
// program's data folder. Nothing throws out of it: loading problems are
// reported on the standard output and leave an empty or partial table.

#include <string>
#include <vector>

#include "libs/lentix/SClassifierParams.h"
#include "libs/lentix/zorm/HeapMatrix.h"

class CAudioSignMulti;

class CLentixConfidence {
 public:
  static constexpr const char* kLookupTableFile = "Lookup_table_50_interpolated.afp";

  CLentixConfidence(const std::string& featureName, const CAudioSignMulti* system);

  bool load(const std::string& featureName, const CAudioSignMulti* system);
  void applyConfidence(std::vector<SClassifierResult>& results, std::size_t n) const;

  const HeapMatrix<float>& table() const { return m_table; }
  float scaleFactor() const { return m_scale; }
  void setTable(const HeapMatrix<float>& table, float scaleFactor) {
    m_table = table;
    m_scale = scaleFactor;
  }

  // The lookup-table file in the program's data folder, whatever the
  // process's current directory is.
  static std::string lookupTablePath();

 private:
  HeapMatrix<float> m_table;
  float m_scale = 0.0f;
};
