/*
 * Keeps all tables in one function-local static that BuildLookupTables fills; the accessors hand
 * out raw pointers into it, so the build must run before a table is read.
 */
#include "libs/seamjoin/LookupTables.h"

#include <cmath>
#include <vector>

namespace seamjoin {
namespace {

struct Tables {
  std::vector<double> arcCos;
  std::vector<uint16_t> product;
  std::vector<uint8_t> div255;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

}  // namespace

void BuildLookupTables() {
  Tables& t = TheTables();
  // Later calls return here, which keeps pointers already handed out valid.
  if (!t.arcCos.empty()) return;
  t.arcCos.resize(kArcCosSteps + 1);
  for (int i = 0; i <= kArcCosSteps; ++i) t.arcCos[i] = std::acos(static_cast<double>(i) / kArcCosSteps);
  t.product.resize(65536);
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) t.product[a * 256 + b] = static_cast<uint16_t>(a * b);
  t.div255.resize(65536);
  // Adding 127 rounds to nearest: 127 gives 0, 128 gives 1.
  for (int v = 0; v < 65536; ++v) t.div255[v] = static_cast<uint8_t>((v + 127) / 255);
}

bool LookupTablesBuilt() { return !TheTables().arcCos.empty(); }

const double* ArcCosTable() { return TheTables().arcCos.data(); }
const uint16_t* ProductTable() { return TheTables().product.data(); }
const uint8_t* Div255Table() { return TheTables().div255.data(); }

}  // namespace seamjoin
