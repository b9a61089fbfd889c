#include "burn/support/RecorderRecords.h"

#include <cstring>

namespace {

template <typename T>
void TakeIfZero(T& field, const T& other) {
  if (field == 0) field = other;
}

template <size_t N>
void TakeIfEmpty(char (&text)[N], const char (&other)[N]) {
  if (!text[0] && other[0]) std::memcpy(text, other, N);
}

}  // namespace

void MergeDiscInfo(DiscInfoRecord* record, const DiscInfoRecord* second) {
  if (!record || !second) return;
  TakeIfZero(record->mediaKind, second->mediaKind);
  TakeIfZero(record->discKind, second->discKind);
  TakeIfZero(record->finalizeState, second->finalizeState);
  TakeIfZero(record->capacityBytes, second->capacityBytes);
  TakeIfZero(record->capacitySectors, second->capacitySectors);
  TakeIfZero(record->freeBytes, second->freeBytes);
  TakeIfZero(record->freeSectors, second->freeSectors);
  TakeIfZero(record->firstTrack, second->firstTrack);
  TakeIfZero(record->lastTrack, second->lastTrack);
  TakeIfZero(record->sessions, second->sessions);
}

void MergeRecorderInfo(RecorderInfoRecord* record, const RecorderInfoRecord* second) {
  if (!record || !second) return;
  TakeIfEmpty(record->vendor, second->vendor);
  TakeIfEmpty(record->product, second->product);
  TakeIfEmpty(record->revision, second->revision);
  TakeIfZero(record->cacheSize, second->cacheSize);
  TakeIfZero(record->driveLetter, second->driveLetter);
  TakeIfZero(record->hostAdapter, second->hostAdapter);
  TakeIfZero(record->targetId, second->targetId);
  TakeIfZero(record->logicalUnit, second->logicalUnit);
  record->capabilities |= second->capabilities & 0xFFFFFu;
}
