#pragma once
// Music a device does not take as it is, converted by the conversion
// manager with the device list's encoder settings into the run's own
// folder. A failed conversion leaves nothing there.

#include <set>
#include <string>

#include "audio/encoders/TEncoderSettings.h"
#include "export/handy/CHandyExportRun.h"

class CHandyMusicConverter : public IHandyAudioConverter {
 public:
  explicit CHandyMusicConverter(const TEncoderSettings& settings) : m_settings(settings) {}
  bool Convert(const std::string& source, const std::string& folder, std::string& target) override;

 private:
  static std::set<std::string> Files(const std::string& folder);

  TEncoderSettings m_settings;
};
