#pragma once
// The shuffle's pick of an index below `n`: a pseudo-random number 0-32767
// scaled into [0, n), so that the pick never reaches the end of the list
// (scaling by 32767 / n would yield n itself whenever n divides 32767).
// 0 for n below 1.

// `draw`: a number 0-32767 (others are folded into that range).
int RandomBelow(int n, int draw);
// With a draw of the program's own pseudo-random source.
int RandomBelow(int n);
