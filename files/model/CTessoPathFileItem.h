#pragma once
// Setting an application path from a media-file record. It lives with the
// record, because the path class sits in a lower layer than the file model.

class CFileInfo;
class CTessoPath;

// The record's path; a folder record's path gets a trailing backslash.
CTessoPath& SetFromFileItem(CTessoPath& path, const CFileInfo& item);
CTessoPath TessoPathFromFileItem(const CFileInfo& item);
