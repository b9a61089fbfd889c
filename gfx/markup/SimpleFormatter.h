#pragma once
// Greedy line breaking: one leaf after another onto the current line while
// it fits the box's width, a new line when it does not or at a line break;
// leaves are never split. Each line is aligned horizontally and its leaves
// share one base line. Positions are absolute, starting at 0, 0.

#include <memory>

#include "gfx/markup/IFormatter.h"

class SimpleFormatter : public IFormatter {
 public:
  static constexpr int kLeft = 0, kCenter = 1, kRight = 2;
  static constexpr int kTop = 0, kBottom = 2;

  SimpleFormatter();
  SimpleFormatter(int horizontal, int vertical);

  void Format(std::shared_ptr<IRenderTarget> target, const RECT& box,
              std::shared_ptr<IGraphicalEntity> source) override;
  void SetOwner(IGraphicalEntity* owner) override;
  void SetHorizontalAlignment(int alignment) override;
  void SetVerticalAlignment(int alignment) override;
  int GetHorizontalAlignment() override;
  // Stored and copied; the placement of leaves does not depend on it.
  int GetVerticalAlignment() override;

 private:
  void AlignLine(IGraphicalEntity& line, const std::shared_ptr<IRenderTarget>& target, RECT& lineRect,
                 int maxDescent, const RECT& box);

  struct State {
    IGraphicalEntity* owner = nullptr;
    int horizontal = kLeft;
    int vertical = kTop;
  };
  std::shared_ptr<State> m_state;
};
