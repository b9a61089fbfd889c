#pragma once
// Automatic levels and contrast of one picture: what a caller asks to be
// measured and the black and white points found. The picture's edit record
// and its side file keep it in this field order.

struct AutoLevelBlock {
  int luminanceRequested = 0;
  int channelsRequested = 0;
  int luminanceValid = 0;  // automatic contrast on
  int luminanceLow = 0;
  int luminanceHigh = 0;
  int channelsValid = 0;  // automatic levels on
  int blueLow = 0, blueHigh = 0;
  int greenLow = 0, greenHigh = 0;
  int redLow = 0, redHigh = 0;
};
