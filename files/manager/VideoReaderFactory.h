#pragma once
// The reader that OpenVideoFile creates for a video file. It lives above the
// file model and is registered at start; without it the play engine's
// components are asked. Its Open fills a VideoFormatInfo given as the
// stream facts.

class IVideoReader;
struct VideoFormatInfo;

using VideoReaderFactory = IVideoReader* (*)();

// Registers (or, with null, withdraws) the factory.
void SetVideoReaderFactory(VideoReaderFactory factory);
VideoReaderFactory GetVideoReaderFactory();

// The video's size, rate and frame count as the registered reader opens
// it; FALSE without a reader or when the file cannot be opened.
bool MeasureVideoFile(const char* path, VideoFormatInfo& format);
