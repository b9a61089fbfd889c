#pragma once
// What the fader renderer reads of its fader: value, default value and
// range, and the three-part thumb state. The fader control implements it.

class CRV_DIB;

// A thumb drawn from three pieces cut from the thumb image.
struct tagsRVFVorbelState {
  unsigned char active = 0;
  unsigned char selector = 0;
  int leftWidth = 0;
  int rightWidth = 0;
  const CRV_DIB* left = nullptr;
  const CRV_DIB* right = nullptr;
  const CRV_DIB* middle = nullptr;
};

class IRVFaderValues {
 public:
  virtual ~IRVFaderValues() = default;
  virtual int GetFaderValue() const = 0;
  virtual int GetFaderDefaultValue() const = 0;
  virtual int GetFaderMinimum() const = 0;
  virtual int GetFaderMaximum() const = 0;
  // Null while the fader has no three-part thumb.
  virtual const tagsRVFVorbelState* GetVorbelState() const = 0;
};
