#pragma once
// The "Info" frame that leads a constant-rate MP3 file: a silent frame in
// the format of the file's first frame that carries the number of frames
// and bytes. A region cut from the middle of an MP3 has none, so players
// would guess its length from the file size and count every tag byte
// behind the audio as sound; with it they take the length from the count.

#include <string>

// The frame for `audio`, which starts at a frame header and holds layer
// III frames; empty when it does not start with one, uses a free bit rate
// or already starts with an "Info" or "Xing" frame. The count walks the
// frames up to the first byte that is not a frame header in the same
// format.
std::string BuildMp3InfoFrame(const std::string& audio);
