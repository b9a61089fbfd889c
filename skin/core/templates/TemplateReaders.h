/*
 * Gives the template classes one uniform set of entry points: the same four parameters each time,
 * with only the record type changing. The caller supplies the record, which is filled in place,
 * and the cache entry, which provides images and resolves the templates that keys name.
 */
#pragma once
// The read operations of the control template classes. Each fills a record
// from a template section (images, then "baseTemplate", then the class's
// keys) and returns false when the base or a referenced template was not
// found; false at once without reader, section, record, entry or the
// symbolic value table.

class CRVControlTemplateCacheEntry;
// Forward declarations are enough because the signatures use pointers only; code that creates a
// record or looks into it needs the header of that record.
class CRVIniFileReader;
struct tagsRVBTemplate;
struct tagsRVSTemplate;
struct tagsRVCOLFTemplate;
struct tagsRVETemplate;
struct tagsRVFTemplate;
struct tagsRVCBTemplate;
struct tagsRVLTemplate;
struct tagsRVPMTemplate;
struct tagsRVSBTemplate;
struct tagsRVSPTemplate;
struct tagsRVRETemplate;
struct tagsRVDTCTemplate;
struct tagsRVFTCTemplate;
struct tagsRVKTemplate;
struct tagsRVMTemplate;
struct tagsRVBDLGTemplate;

bool ReadButtonTemplate(CRVIniFileReader* reader, const char* section, tagsRVBTemplate* record,
                        CRVControlTemplateCacheEntry* entry);
bool ReadStaticTemplate(CRVIniFileReader* reader, const char* section, tagsRVSTemplate* record,
                        CRVControlTemplateCacheEntry* entry);
bool ReadColorFrameTemplate(CRVIniFileReader* reader, const char* section, tagsRVCOLFTemplate* record,
                            CRVControlTemplateCacheEntry* entry);
bool ReadEditTemplate(CRVIniFileReader* reader, const char* section, tagsRVETemplate* record,
                      CRVControlTemplateCacheEntry* entry);
bool ReadFaderTemplate(CRVIniFileReader* reader, const char* section, tagsRVFTemplate* record,
                       CRVControlTemplateCacheEntry* entry);
// A false result does not mean an untouched record: past the precondition, the remaining keys are
// still read.
bool ReadComboBoxTemplate(CRVIniFileReader* reader, const char* section, tagsRVCBTemplate* record,
                          CRVControlTemplateCacheEntry* entry);
// Scroll bars are found by name in the entry, so their templates must already have records there.
bool ReadListBoxTemplate(CRVIniFileReader* reader, const char* section, tagsRVLTemplate* record,
                         CRVControlTemplateCacheEntry* entry);
bool ReadPeakMeterTemplate(CRVIniFileReader* reader, const char* section, tagsRVPMTemplate* record,
                           CRVControlTemplateCacheEntry* entry);
// The parts are ordinary templates of the entry and are referenced by pointer, not copied.
bool ReadScrollBarTemplate(CRVIniFileReader* reader, const char* section, tagsRVSBTemplate* record,
                           CRVControlTemplateCacheEntry* entry);
bool ReadSpinButtonTemplate(CRVIniFileReader* reader, const char* section, tagsRVSPTemplate* record,
                            CRVControlTemplateCacheEntry* entry);
bool ReadRichEditTemplate(CRVIniFileReader* reader, const char* section, tagsRVRETemplate* record,
                          CRVControlTemplateCacheEntry* entry);
bool ReadDateTimeTemplate(CRVIniFileReader* reader, const char* section, tagsRVDTCTemplate* record,
                          CRVControlTemplateCacheEntry* entry);
// An unresolved base does not show in the result here.
bool ReadColorTableTemplate(CRVIniFileReader* reader, const char* section, tagsRVFTCTemplate* record,
                            CRVControlTemplateCacheEntry* entry);
// Presets start at 100, 0 and 50 unless a base supplies others.
bool ReadKnobTemplate(CRVIniFileReader* reader, const char* section, tagsRVKTemplate* record,
                      CRVControlTemplateCacheEntry* entry);
// Looks up no other template, so the entry is needed only to pass the precondition.
bool ReadMenuTemplate(CRVIniFileReader* reader, const char* section, tagsRVMTemplate* record,
                      CRVControlTemplateCacheEntry* entry);
bool ReadDialogTemplate(CRVIniFileReader* reader, const char* section, tagsRVBDLGTemplate* record,
                        CRVControlTemplateCacheEntry* entry);
