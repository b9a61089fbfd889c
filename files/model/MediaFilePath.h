#pragma once
// Whether a path names a file of a media class (audio, video, picture or
// play list), judged by its name: the file is not read, so a long list of
// dropped names costs no disk access.

bool IsMediaFilePath(const char* path);
