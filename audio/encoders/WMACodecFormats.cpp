/*
 * Builds, on the first call, the subset of a fixed list of 44,100 Hz formats that the platform's
 * writer accepts, and hands the same list to later callers.
 */
#include "audio/encoders/WMACodecFormats.h"

#include "platform/media/AudioFileWriter.h"

const std::vector<TWMACodecFormat>& GetWMACodecFormats() {
  static const std::vector<TWMACodecFormat> formats = [] {
    static constexpr TWMACodecFormat kOffered[] = {
        {44100, 32000, 1},  {44100, 48000, 1},  {44100, 48000, 2},  {44100, 64000, 2},  {44100, 80000, 2},
        {44100, 96000, 2},  {44100, 128000, 2}, {44100, 160000, 2}, {44100, 192000, 2},
    };
    std::vector<TWMACodecFormat> list;
    for (const TWMACodecFormat& format : kOffered) {
      platform::AudioWriterFormat wanted;
      wanted.container = "asf";
      wanted.codec = "wmav2";
      wanted.sampleRate = format.sampleRate;
      wanted.channels = format.channels;
      wanted.bitRate = format.bitRate;
      // A refused format is dropped silently, so the list can be shorter than the table, even
      // empty.
      if (platform::CanWriteAudio(wanted)) list.push_back(format);
    }
    return list;
  }();
  return formats;
}
