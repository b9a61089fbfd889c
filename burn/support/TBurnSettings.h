#pragma once
// One data-disc burn, as the burn dialogs fill it.

#include "audio/encoders/TEncoderSettings.h"
#include "platform/base/WinTypes.h"

class CEncFileInfo;

struct TBurnSettings {
  int recorder = 0;
  int speedIndex = 0;
  int speed = 0;
  int simulateFirst = 0;
  int finalise = 1;
  int addJukebox = 0;
  int convertAll = 0;
  int burnSideFiles = 0;
  int eightThreeNames = 0;
  int folderMode = 0;
  // How entries that must be converted are converted, and where to (the
  // burn puts them into its temporary folder); no target converts nothing.
  TEncoderSettings encoderSettings{};
  CEncFileInfo* conversionTarget = nullptr;
  const char* volumeName = nullptr;
  int recordTargetNames = 0;
  char recorderDriveLetter = 0;
};
