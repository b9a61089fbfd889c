#pragma once
// The edit side file of a picture: the same drive, folder and name with the
// extension "jpx". Pictures that differ only in their extension share one.

#include <string>

std::string EditSideFilePath(const char* picture);
