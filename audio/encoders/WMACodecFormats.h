#pragma once
// The formats of the Windows Media Audio encoder, in the order the options
// dialog lists them: FFmpeg's wmav2 at the program's 44,100 Hz, in stereo
// and in mono, at the bit rates it takes for them.

#include <vector>

#include "ui/encoders/EncoderOptions.h"

const std::vector<TWMACodecFormat>& GetWMACodecFormats();
