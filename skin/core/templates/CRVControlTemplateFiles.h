#pragma once
// The process-wide list of loaded control template files: one entry per
// folder and file name, compared ignoring case, in order of creation. A
// file that cannot be loaded is not remembered, so the next request tries
// again. GUI thread only. The toolkit's start-up object creates and
// destroys the list; without it nothing is loaded.

class CRVControlTemplateCacheEntry;

bool CreateControlTemplateFiles();
bool HasControlTemplateFiles();
CRVControlTemplateCacheEntry* GetControlTemplateFile(const char* folder, const char* file);
bool ReleaseControlTemplateFile(CRVControlTemplateCacheEntry* entry);
int GetControlTemplateFileCount();
void DestroyControlTemplateFiles();
