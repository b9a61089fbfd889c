#pragma once
// The engine's interactive effects (pointer glow, three swirls, a ripple),
// made once after the catalogue and owned by the engine. They take the bits
// 105 and 109-112, kept free for them by the catalogue, under the category
// "Interactive".

#include <memory>
#include <vector>

class CVidEff;

struct InteractiveEffects {
  InteractiveEffects();
  ~InteractiveEffects();
  InteractiveEffects(const InteractiveEffects&) = delete;
  InteractiveEffects& operator=(const InteractiveEffects&) = delete;

  // A right click over the picture: the swirls and the ripple start again.
  void Restart();

  std::vector<std::unique_ptr<CVidEff>> effects;
};
