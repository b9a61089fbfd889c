#pragma once
// Loading skin images by folder, name and extension, and checking parts of
// them. Paths keep the skin's Windows form; the platform's file functions
// find the files, ignoring letter case where the exact name does not exist.

#include <string>

class CRV_DIB;
struct RECT;

// folder + '\' (unless it ends in '\', '/' or ':') + name + '.' (unless the
// extension starts with one) + extension.
std::string ComposeSkinPath(const char* folder, const char* name, const char* extension);

// A new image loaded from `path` in *dib; null and false when loading fails.
bool LoadDibFromPath(const char* path, CRV_DIB** dib);
// A new image in *dib, kept there even when loading fails.
bool LoadDibKeepOnFailure(const char* path, CRV_DIB** dib);
bool LoadDibFromJpgFile(const char* name, const char* folder, CRV_DIB** dib);
// The image from `folder`, else from `fallbackFolder`; false and *dib left
// alone when the file is in neither.
bool LoadSkinImage(const char* name, const char* folder, const char* fallbackFolder, const char* extension,
                   CRV_DIB** dib);

bool IsRectInsideDib(const CRV_DIB* dib, const RECT* rect);
bool ValidateDibRect(RECT* target, const CRV_DIB* dib, const RECT* source);
