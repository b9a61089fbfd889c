#pragma once
// The last search as the settings hold it, made into a description of its
// kind. The similarity search of photos is not part of the program, so a
// section of that kind, like one without a kind, gives none.

class CFileSearchDescription;
class CRVIniFile;

// One reference for the caller; null when the section names no known kind.
CFileSearchDescription* CreateSearchDescription(CRVIniFile& ini, const char* section);

// The section the main window keeps its last search in.
inline constexpr const char* kLastSearchSection = "LastSearch";
