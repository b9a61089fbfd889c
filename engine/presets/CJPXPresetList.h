#pragma once
// The presets of the user's "Presets" folder, in the order the folder
// lists them, numbered from 11 (the navigator's list keeps 0 to 10 for its
// own commands). "translation.ini" beside them may give each a name:
// section = the file's title, key "name".

#include <memory>
#include <string>
#include <vector>

#include "engine/presets/CJPXPresetItem.h"

class CJPXPresetList {
 public:
  static constexpr int kFirstId = 11;
  // More files than this in the folder are not listed.
  static constexpr size_t kMaxPresets = 1000;

  // Reads the folder again; `folder` (drive form) replaces the user's.
  void Load(const char* folder = nullptr);
  CJPXPresetItem* FindById(int id);
  const std::vector<std::unique_ptr<CJPXPresetItem>>& Items() const { return m_items; }

  static std::string GetPresetsFolder();
  static std::string GetDisplayName(const std::string& presetPath);

 private:
  std::vector<std::unique_ptr<CJPXPresetItem>> m_items;
};
