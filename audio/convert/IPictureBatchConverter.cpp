/*
 * Holds the picture batch converter in an atomic pointer, which the setter and getter share
 * without a lock.
 */
#include "audio/convert/IPictureBatchConverter.h"

#include <atomic>

namespace {

std::atomic<IPictureBatchConverter*> g_pictureBatchConverter{nullptr};

}  // namespace

IPictureBatchConverter* GetPictureBatchConverter() { return g_pictureBatchConverter.load(); }
void SetPictureBatchConverter(IPictureBatchConverter* converter) { g_pictureBatchConverter = converter; }
