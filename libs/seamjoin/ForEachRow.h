#pragma once
// The row loop of the pixel stages: a row function for every row of a range,
// with progress reported every `step` rows.

namespace seamjoin {

using RowFunction = void (*)(int row, void* context);
using ProgressFunction = void (*)(int position, int total);

void ForEachRow(RowFunction rowFunction, void* context, int first, int end, ProgressFunction progress,
                int progressBase, int progressTotal, int step);

}  // namespace seamjoin
