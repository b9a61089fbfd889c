#pragma once
// The last search as the settings hold it, made into a description of its
// kind. A section without a kind, or of a kind the program does not know,
// gives none.

class CFileSearchDescription;
class CRVIniFile;

// One reference for the caller; null when the section names no known kind.
CFileSearchDescription* CreateSearchDescription(CRVIniFile& ini, const char* section);

// The section the main window keeps its last search in.
inline constexpr const char* kLastSearchSection = "LastSearch";
