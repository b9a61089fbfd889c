#pragma once
// The vocabulary of a markup language: which node makes which entity and
// which attribute changes which font field.

#include <memory>
#include <string>

struct FontFormat;
class IGraphicalEntity;
namespace common::general::io {
class XMLNode;
}

class ILanguageMapper {
 public:
  virtual ~ILanguageMapper() = default;
  virtual std::shared_ptr<IGraphicalEntity> CreateEntityByName(const std::string& name) = 0;
  virtual std::shared_ptr<IGraphicalEntity> CreateEntity(const common::general::io::XMLNode& node) = 0;
  virtual bool ApplyAttributes(std::shared_ptr<IGraphicalEntity> entity, const common::general::io::XMLNode& node,
                               FontFormat& format) = 0;
  virtual bool ApplyFormatting(const common::general::io::XMLNode& node, FontFormat& format) = 0;
  virtual void ReadAlignment(const common::general::io::XMLNode& node, int& horizontal, int& vertical) = 0;
};
