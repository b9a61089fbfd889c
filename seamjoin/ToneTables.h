#pragma once
// Tone curves of contrast, brightness and gamma for 8-bit (256 entries)
// and 16-bit (65,536 entries) channels.

#include <cstdint>

namespace seamjoin {

void FillToneRamp(uint8_t* table, int from, int to, int a, int b);
void BuildToneTable(uint8_t* table, int contrast, int brightness, double gamma);
void FillToneRamp16(uint16_t* table, int from, int to, int a, int b);
void BuildToneTable16(uint16_t* table, int contrast, int brightness, double gamma);

}  // namespace seamjoin
