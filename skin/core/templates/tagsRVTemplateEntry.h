#pragma once
// One template of a template file: its record (owned by the file's entry;
// null for the class "unknown" and unknown class names), its section name,
// its class name and whether its base and references were found when it was
// created.

#include <string>

struct tagsRVTemplate;

struct tagsRVTemplateEntry {
  tagsRVTemplate* record = nullptr;
  std::string name;
  std::string className;
  bool resolved = true;
};
