#pragma once
// Receives the media scan engine's events (file read, job begun, files
// counted, titles imported, end job done, analysis positions). Called with
// the engine's listener lock held: an implementation only records or posts.

class IMediaScanEngineListener {
 public:
  enum EEvent {
    FileRead = 0,
    JobBegun = 1,
    FilesCounted = 2,
    TitlesImported = 3,
    EndReached = 4,
    SimilarityProgress = 5,
    TempoProgress = 6,
    VolumeProgress = 7,
  };
  virtual void OnScanEvent(int event, int value) = 0;
  virtual ~IMediaScanEngineListener() = default;
};
