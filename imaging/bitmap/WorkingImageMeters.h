#pragma once
// The performance meters of the working image in the group "Video": each
// load of a picture and each rotation of its pixels. Process-wide, made on
// first use; the engine, the image-load job and the thumbnails share them.

class CSharedPerformanceMeter;

CSharedPerformanceMeter& GetLoadBitmapMeter();
CSharedPerformanceMeter& GetBitmapRotationMeter();
