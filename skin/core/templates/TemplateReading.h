#pragma once
// Steps that every control template reader takes: the precondition check,
// the copy of a base template of the same class, and the lookup of templates
// that a key names.

#include <string>

#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVTemplateKeys.h"
#include "skin/core/templates/tagsRVTemplate.h"

class CRVIniFileReader;

// False without reader, section, record, entry or symbolic value table.
bool CanReadTemplate(CRVIniFileReader* reader, const char* section, const void* record,
                     const CRVControlTemplateCacheEntry* entry);

// The record of the template that `key` names, or null (and `found` false)
// when the key is present and names no template with a record.
tagsRVTemplate* FindNamedTemplate(const CRVTemplateKeys& keys, const CRVControlTemplateCacheEntry& entry,
                                  const std::string& key, bool& found);

// Copies the record of "baseTemplate" over `record`. A base that is missing,
// of another class or without record leaves the record as it is and answers
// false; so does nothing else.
template <class Record>
bool CopyBaseTemplate(const CRVTemplateKeys& keys, const CRVControlTemplateCacheEntry& entry, Record& record) {
  if (!keys.Has("baseTemplate")) return true;
  bool found = true;
  auto* base = dynamic_cast<Record*>(FindNamedTemplate(keys, entry, "baseTemplate", found));
  if (!base) return false;
  if (base != &record) record = *base;
  return true;
}

// A reference to a template of a record type; null when the key names a
// template of another class.
template <class Record>
Record* FindNamedRecord(const CRVTemplateKeys& keys, const CRVControlTemplateCacheEntry& entry,
                        const std::string& key, bool& found) {
  auto* record = dynamic_cast<Record*>(FindNamedTemplate(keys, entry, key, found));
  if (!record) found = false;
  return record;
}

// "genericOffset" and "genericType", the older generic drawing keys that
// several classes share.
template <class Record>
void ReadGenericOffsetAndType(const CRVTemplateKeys& keys, Record& record) {
  keys.Rect("genericOffset", record.genericOffset);
  record.genericType = keys.Flags("genericType", record.genericType);
}
