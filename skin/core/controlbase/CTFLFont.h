#pragma once
// The two questions the legacy font reader asks of the font library. That
// library lies outside this system; here a face counts as one of its fonts
// when fontconfig has no family of that name, and such fonts are never
// available, so a skin naming a face this machine lacks gets the font it
// gives as the alternative.

class CTFLFont {
 public:
  static bool IsTavikFont(const char* face);
  static bool IsTavikFontAvailable();
};
