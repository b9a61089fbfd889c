#pragma once
// The performance meters of the video path, shared by the threads that
// decode and paint frames (the engine times its copies and mixing).

class CSharedPerformanceMeter;

namespace video_meters {

// Decoding of one frame (AVI decoders, video source reads).
CSharedPerformanceMeter& Decompress();
// Painting a DIB into a window.
CSharedPerformanceMeter& PaintVideo();

}  // namespace video_meters
