#pragma once
// What the statistics command shows of the media database: counts, sizes in
// MB and play lengths in whole minutes, in the order the dialog reads them.

#include <cstdint>

struct DatabaseStatistics {
  int32_t pictures = 0;
  int32_t audioFiles = 0;
  int32_t videos = 0;
  int32_t albumFiles = 0;
  int32_t playListFiles = 0;
  int32_t genres = 0;
  int32_t albums = 0;
  int32_t artists = 0;
  int32_t audioSizeMB = 0;
  int32_t videoSizeMB = 0;
  int32_t pictureSizeMB = 0;
  int32_t audioMinutes = 0;
  int32_t videoMinutes = 0;
};
