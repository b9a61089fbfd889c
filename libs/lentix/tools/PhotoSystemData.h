#pragma once
// The neutral system data of the photo database, until trained tables
// replace them: the colour layout's mean 0 and deviation 1 for each of its
// 192 coefficients, and its confidence table, which maps a distance
// linearly from 100 (no distance) down to 0 at the mean distance of the
// nearest results, over the distances the test photographs give.

#include <memory>

#include "libs/lentix/CSignDataMulti.h"

constexpr uint32_t kLayoutCoefficients = 192;
constexpr uint32_t kConfidenceTableSize = 101;

// "LAYOUT_MEAN", "LAYOUT_STD" and the "LAYOUT" table with its
// "scale factor": the system container ("sys.afp").
std::unique_ptr<CSignDataMulti> MakePhotoSystemData();
// The "LAYOUT" table alone ("Lookup_table_50_interpolated.afp").
std::unique_ptr<CSignDataMulti> MakePhotoLookupTable();
