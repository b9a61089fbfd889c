#pragma once
// Pooled vectors of a grid of R rows by C columns of cells, L floats a
// cell, stored row by row: the adapters append them to block histograms.
// Both return the number of floats written; an output space (in vectors)
// below what they write raises the text "MakeMeans not enough space" as a
// std::string, and writes nothing.
//
// A region that would cover no cell (a quadrant of a grid under 2 x 2, the
// centre of one under 4 x 4, an empty grid) is refused with VXtrException
// instead of dividing by zero.

#include <cstdint>

// Global mean three times, the C column means, the R row means, the four
// quadrants (top-left, top-right, bottom-left, bottom-right), the centre.
uint32_t makeMeans5(const float* cells, uint32_t cols, uint32_t rows, uint32_t length, float* out, uint32_t space);
// Global mean once, the C column means, the R row means.
uint32_t makeMeans3(const float* cells, uint32_t cols, uint32_t rows, uint32_t length, float* out, uint32_t space);
