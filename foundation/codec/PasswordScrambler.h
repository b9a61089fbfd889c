#pragma once
// A reversible scrambling of short buffers (stored passwords), so that they
// do not stand in settings as plain text. It is no encryption: anyone with
// the program has the key. A Feistel-like network of one round per key-string
// byte, whose round function is the CRC-32 of the other half, stirs all bits
// before each round by a permutation with a prime step.

#include "platform/base/WinTypes.h"

class CCryptKey;

// Both work in place and return true; false, buffer untouched, for a null
// buffer or key, a length that is not positive or not even or beyond the
// key's longest, an empty key string and a key of another scheme. The key
// is unmasked for the call only, so calls with one key must not overlap.
bool ScrambleBuffer(BYTE* buffer, int length, CCryptKey* key);
bool UnscrambleBuffer(BYTE* buffer, int length, CCryptKey* key);

// Bit i of the N = 16 x wordCount bits (bit i mod 16 of little-endian word
// i div 16) moves to (offset + i x step) mod N; UnpermuteBits moves it back.
// A step that shares a factor with N is raised to the next one that does
// not, so that every step permutes.
void PermuteBits(BYTE* words, int wordCount, UINT step, BYTE offset);
void UnpermuteBits(BYTE* words, int wordCount, UINT step, BYTE offset);

// The CRC-32 (IEEE 802.3, as in ZIP) of the source bytes, its four bytes
// repeated least significant first over `length` bytes of `out`.
void FillKeystream(BYTE* out, const BYTE* source, int length);
