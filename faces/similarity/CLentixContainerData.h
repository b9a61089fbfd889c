#pragma once
// A photo's feature container as the media cache stores it. A container
// made by an older extractor than the photo database reads counts as
// missing, so that it is extracted again.

#include "thumbs/thumbnail/IRvLentixData.h"

class IGXRContainer;
class IGXRDatabase;

class CLentixContainerData final : public IRvLentixData {
 public:
  // Neither is owned; without a database one is made for the check.
  CLentixContainerData(IGXRContainer* container, IGXRDatabase* database);

  int SaveToStream(CCBMemoryStream& stream) override;
  bool LoadFromStream(CCBMemoryStream& stream) override;
  bool IsCurrentFeatureVersion() const override;
  void Release() override {}

 private:
  IGXRContainer* m_container;
  IGXRDatabase* m_database;
};
