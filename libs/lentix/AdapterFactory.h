#pragma once
// The two ways the classifiers make an adapter: by the type number of a
// classifier's configuration, and by a feature's name for multi-feature
// adaptation. Both return none where no adapter applies.

#include <memory>
#include <string>

#include "libs/lentix/CAdaptBase.h"

// 1 universal, 2 colour layout, 3 block colour histogram, 4 edge
// histogram, 5 optical flow; any other type none.
std::unique_ptr<CAdaptBase> CreateAdapterByType(int32_t type, int32_t param);
// "EDGEHIST"/"EDGEHIST2", "OPTFLOW", "LAYOUT", "COLORHIST" their own,
// "MULTI" none, any other name the universal adapter keeping everything.
std::unique_ptr<CAdaptBase> CreateAdapterByName(const std::string& name, int32_t param);
