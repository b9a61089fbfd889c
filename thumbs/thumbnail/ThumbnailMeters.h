#pragma once
// The performance meters of the group "Thumbnail": the steps of making a
// thumbnail, the folder thumbnail's steps and the drawing. Process-wide,
// made on first use; the item workers share them.

class CSharedPerformanceMeter;

enum class ThumbnailMeter {
  ExtractFromCache,
  OldCache,
  ExtractFromExif,
  ExtractFromFile,
  WriteToCache,
  Stretch,
  ThumbTotal,
  Draw,
  FolderTotal,
  FolderUser,
  FolderCache,
  FolderOldCache,
};

CSharedPerformanceMeter& GetThumbnailMeter(ThumbnailMeter meter);
