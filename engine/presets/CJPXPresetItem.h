#pragma once
// One saved set of photo edits: a side file in the presets folder with the
// name the user sees. Applying copies its crop, tone and colour, automatic
// levels (measured again on the photo's own pixels) and sharpness onto the
// photo on show; creating stores the photo's edits into it. A preset never
// turns a photo.

#include <string>

class CVideoEngine;

class CJPXPresetItem {
 public:
  CJPXPresetItem(int id, std::string name, std::string path)
      : m_id(id), m_name(std::move(name)), m_path(std::move(path)) {}

  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }
  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  const std::string& GetPath() const { return m_path; }
  void SetPath(const std::string& path) { m_path = path; }

  // Both tell the user when a side file could not be written and answer
  // false then; without an engine or a photo on show they do nothing.
  bool ApplyToCurrent(CVideoEngine* engine);
  bool CreateFromCurrent(CVideoEngine* engine);

  // The groups of a preset from the side file of `source` (a photo or a
  // preset file) into that of `target`; false when the target's side file
  // could not be written.
  static bool CopyEdits(const char* source, const char* target, bool withRotation);

 private:
  int m_id;
  std::string m_name;
  std::string m_path;
};
