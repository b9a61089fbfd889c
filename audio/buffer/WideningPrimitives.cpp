#include "audio/buffer/WideningPrimitives.h"

#include <cstring>

namespace {

// The input and the output share memory under different types, so every
// sample is moved as bytes and no access can be reordered past another.
template <class T>
T Load(const void* base, int index) {
  T value;
  std::memcpy(&value, static_cast<const char*>(base) + static_cast<size_t>(index) * sizeof(T), sizeof(T));
  return value;
}

template <class T>
void Store(void* base, int index, T value) {
  std::memcpy(static_cast<char*>(base) + static_cast<size_t>(index) * sizeof(T), &value, sizeof(T));
}

template <class T>
void MonoToStereo(void* samples, int count) {
  for (int i = count - 1; i >= 0; --i) {
    const T value = Load<T>(samples, i);
    Store<T>(samples, 2 * i + 1, value);
    Store<T>(samples, 2 * i, value);
  }
}

}  // namespace

void ShortToFloatInPlace(float* destination, const int16_t* source, int count) {
  for (int i = count - 1; i >= 0; --i) {
    Store<float>(destination, i, static_cast<float>(Load<int16_t>(source, i)) * (1.0f / 32768.0f));
  }
}

void MonoToStereo16InPlace(int16_t* samples, int count) { MonoToStereo<int16_t>(samples, count); }

void MonoToStereo32InPlace(void* samples, int count) { MonoToStereo<uint32_t>(samples, count); }
