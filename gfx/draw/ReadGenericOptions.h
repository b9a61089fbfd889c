#pragma once
// Fills generic drawing options from the "<prefix>.type", ".flags",
// ".source", ".inner", ".borders", ".center", ".left", ".top", ".right",
// ".bottom", ".quality", ".ROP", ".transparency" and ".centerColor" keys of a
// skin section. Absent keys leave their fields alone; true when at least one
// key was present. False without a table, options, reader, section or prefix.

class CRVIniFileReader;
class CRVStringAndIntTable;
struct tagsRVGUIGenericOptions;

bool ReadGenericOptions(const CRVStringAndIntTable* table, tagsRVGUIGenericOptions* options, CRVIniFileReader* reader,
                        const char* section, const char* prefix);
