#pragma once
// A configuration entry of the command line: section, key and value, each
// token either quoted (up to the next quote) or up to the next blank.

#include <string>

struct ConfigurationEntry {
  std::string section;
  std::string key;
  std::string value;
};

// False unless all three tokens are there.
bool ParseConfigurationEntry(const std::string& text, ConfigurationEntry& entry);
