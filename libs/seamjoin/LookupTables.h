#pragma once
// Process-wide tables built once by InitPano and only read afterwards: the
// arc-cosine table of the projection maps and the two tables with which
// 8-bit channels are weighted and mixed without a multiplication or a
// division per pixel.

#include <cstdint>

namespace seamjoin {

constexpr int kArcCosSteps = 262144;

void BuildLookupTables();
bool LookupTablesBuilt();

// kArcCosSteps + 1 entries, entry i = arccos(i / kArcCosSteps).
const double* ArcCosTable();
// Entry a * 256 + b = a * b.
const uint16_t* ProductTable();
// Entry v = v / 255 rounded to the nearest integer.
const uint8_t* Div255Table();

// The weighted mean of x (weight w) and y (weight 255 - w), w = 0 ... 255.
inline uint8_t MixChannel(uint8_t x, uint8_t y, uint8_t w) {
  return Div255Table()[ProductTable()[w * 256 + x] + ProductTable()[(255 - w) * 256 + y]];
}

}  // namespace seamjoin
