#pragma once
// The usage counters (category "RVC3") and performance meters (group
// "RVC3") of the RVC3 cache: process-wide, made on first use.

class CCRMInt;
class CSharedPerformanceMeter;

enum class RVC3Counter {
  StateOn,
  StateOff,
  EnabledSwitchOn,
  EnabledSwitchOff,
  GlobalSwitchOn,
  GlobalSwitchOff,
  PathChanged,
  AutoCleanSwitchOn,
  AutoCleanSwitchOff,
  AutoCleanSizeChange,
  AutoCleanSizeValue,
  FilesCountCounter,
  FilesSum,
  IncreaseIndexSize,
  RewriteCacheFileUnused,
};

enum class RVC3Meter {
  BaseLock,
  ThumbnailGet,
  ThumbnailSet,
  PhotoPreviewGet,
  PhotoPreviewSet,
  FolderSourceSet,
  LentixGet,
  LentixSet,
};

CCRMInt& GetRVC3Counter(RVC3Counter counter);
CSharedPerformanceMeter& GetRVC3Meter(RVC3Meter meter);
