#pragma once
// A container of entities: the root that the markup builder fills, and the
// block and lines that the formatter makes. Child positions are absolute,
// so drawing adds nothing for the container.

#include <memory>
#include <vector>

#include "gfx/markup/IGraphicalEntity.h"

class IFormatter;

class FormattingEntity : public IGraphicalEntity {
 public:
  // With a SimpleFormatter of its own, left and top aligned.
  FormattingEntity();
  explicit FormattingEntity(std::shared_ptr<IFormatter> formatter);
  ~FormattingEntity() override;

  void Draw(std::shared_ptr<IRenderTarget> target, const POINT& origin) override;
  void Measure(RECT& rect, std::shared_ptr<IRenderTarget> target) override;
  void GetRect(RECT& rect) override;
  bool HitTest(const POINT& point) override;
  bool OnMouse(const MouseEvent& event) override;
  void SetPosition(const POINT& position) override;
  void SetPosition(const int& x, const int& y) override;
  void GetPosition(POINT& position) override;
  int GetDescent() override;
  bool IsContainer() override;
  void AddChild(std::shared_ptr<IGraphicalEntity> child) override;
  bool ReplaceChild(std::shared_ptr<IGraphicalEntity> child, const int& index) override;
  bool RemoveChild(std::shared_ptr<IGraphicalEntity> child) override;
  void ClearChildren() override;
  std::shared_ptr<IGraphicalEntity> GetChild(const int& index) override;
  int GetChildCount() override;
  IGraphicalEntity* GetParent() override;
  void SetParent(IGraphicalEntity* parent) override;

  // Lays the leaves of source out into this container, inside the box.
  void FormatInto(std::shared_ptr<IGraphicalEntity> source, std::shared_ptr<IRenderTarget> target, const RECT& box);
  std::shared_ptr<IFormatter> GetFormatter();

 private:
  // A child that still names this container as its parent forgets it when
  // the container lets go of it, so that no event climbs to a freed one.
  void Release(IGraphicalEntity& child);

  IGraphicalEntity* m_parent = nullptr;
  std::shared_ptr<IFormatter> m_formatter;
  std::vector<std::shared_ptr<IGraphicalEntity>> m_children;
  POINT m_position{0, 0};
  int m_width = 0;
  int m_height = 0;
};
