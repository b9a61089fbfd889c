#pragma once
// The built-in prototype model "Proto" (vector size 15, 32 states) from
// which every generic model is trained, in the models' text form. It is
// parsed when training first needs it, never when the library loads.

namespace hmm_mirvo {

extern const char* const kPrototypeModelText;

}  // namespace hmm_mirvo
