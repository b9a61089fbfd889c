/*
 * Pairs an index that writes its own CREATE statement with the collection that owns the indexes
 * and puts them through the inherited check.
 */
#pragma once
// The built-in indexes; created when missing, never altered or dropped.

#include <memory>
#include <vector>

#include "rvdba/schema/CNamedObject.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CIndex : public CNamedObject {
 public:
  // verb must end in a blank, because the name is appended directly to it.
  CIndex(const char* name, const char* table, const char* column, const char* verb = "CREATE INDEX ")
      : CNamedObject(name), table_(table), column_(column), verb_(verb) {}
  void Create(fb::FbStatement& statement) override;

 private:
  const char* table_;
  const char* column_;
  const char* verb_;
};

class CIndexes : public CNamedObjects {
 public:
  static constexpr int kCount = 6;
  CIndexes();

 private:
  CIndex indexes_[kCount];
};

}  // namespace rvdba
