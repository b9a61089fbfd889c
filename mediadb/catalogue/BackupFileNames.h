#pragma once
// Names of the catalogue's backup files. A saved catalogue is always a
// ".rvcdb" archive, whatever name the user typed, because loading tells
// the two kinds apart by the extension alone.

#include <string>

enum class BackupKind { Compressed, Server, Unknown };

// `chosen` with ".rvcdb" appended unless it already ends so (any case).
std::string BackupArchiveName(const std::string& chosen);
// ".rvcdb" a compressed catalogue, ".fbk" a plain server backup (any case).
BackupKind BackupKindOf(const std::string& path);
