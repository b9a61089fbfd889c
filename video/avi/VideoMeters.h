#pragma once
// The performance meters of the video path, shared by the threads that
// decode, copy and paint frames.

class CSharedPerformanceMeter;

namespace video_meters {

// Decoding of one frame (AVI decoders, video source reads).
CSharedPerformanceMeter& Decompress();
// Copying or stretching a decoded frame into the engine's picture.
CSharedPerformanceMeter& StretchCopy();
// Mixing of effect layers.
CSharedPerformanceMeter& MixFX();
// Painting a DIB into a window.
CSharedPerformanceMeter& PaintVideo();

}  // namespace video_meters
