#pragma once
// Tone curves of contrast, brightness and gamma for 8-bit (256 entries)
// and 16-bit (65,536 entries) channels.

#include <cstdint>

namespace seamjoin {

void FillToneRamp(uint8_t* table, int from, int to, int a, int b);
void BuildToneTable(uint8_t* table, int contrast, int brightness, double gamma);
void FillToneRamp16(uint16_t* table, int from, int to, int a, int b);
void BuildToneTable16(uint16_t* table, int contrast, int brightness, double gamma);

// Levels: black and white points stretched to the full range, with gamma.
// Nothing happens for a gamma of 0.
void BuildLevelsTable(uint8_t* table, int black, int white, double gamma);
void BuildLevelsTable16(uint16_t* table, int black, int white, double gamma);
// Levels that map the input range onto the output range.
void BuildLevelsMapTable(uint8_t* table, int inBlack, int inWhite, int outBlack, int outWhite, double gamma);
void BuildLevelsMapTable16(uint16_t* table, int inBlack, int inWhite, int outBlack, int outWhite, double gamma);

struct ColourHistograms;
// Moves the counts of the channel-mean histogram through the table.
void RemapHistogram(const uint8_t* table, ColourHistograms& histograms);

}  // namespace seamjoin
