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
// Counted uses of a file that several open dialogs may share: each use is
// ended once, and the entry goes with the last one. Ending a use answers
// whether the entry was in the list.
CRVControlTemplateCacheEntry* UseControlTemplateFile(const char* folder, const char* file);
bool EndControlTemplateFileUse(CRVControlTemplateCacheEntry* entry);
int GetControlTemplateFileCount();
void DestroyControlTemplateFiles();
