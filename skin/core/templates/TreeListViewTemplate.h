#pragma once
// Tree-list view templates: sections of a template file read each time a
// list box applies one, needing no "controlClass" and stored nowhere.

class CRVControlTemplateCacheEntry;
class CRVIniFileReader;
class IRVTreeListViewTemplateTarget;
struct tagsRVTVTemplate;

// Builds the record from its start values (with a generic drawing
// description of its own as the background) and hands it to the list box.
// Does nothing without list box, entry, name, reader or value table; true
// in every case.
bool ApplyTreeListViewTemplate(IRVTreeListViewTemplateTarget* listBox, CRVControlTemplateCacheEntry* entry,
                               const char* templateName);
// The images and dynamic scroll templates of the entry, then the keys.
bool ReadTreeListViewTemplate(CRVControlTemplateCacheEntry* entry, const char* section, tagsRVTVTemplate* record);
// The keys alone.
bool ReadTreeListViewKeys(CRVIniFileReader* reader, const char* section, tagsRVTVTemplate* record);
