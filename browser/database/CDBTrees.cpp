/*
 * Builds the navigation trees by giving the shared list box its definitions. A single tree
 * registers one definition at the top level. A combined tree creates fixed folders from a
 * specification table, each owning its definition, and registers those that have levels; the
 * folders become rows later, in InsertFixedFolders. The base list holds bare definition pointers,
 * so both destructors delete the rows before the definitions can go.
 */
#include "browser/database/CDBTrees.h"

#include "foundation/text/ProgramText.h"
#include "mediadb/navigation/CDBTreeDefinition.h"
#include "mediadb/navigation/DBTreeKinds.h"

CDBTreeBaseFolder::CDBTreeBaseFolder(const char* caption, std::unique_ptr<CDBTreeDefinition> definition, bool group)
    : CYVDatabaseFolderItem(caption), m_definition(std::move(definition)), m_group(group) {}

CDBTreeBaseFolder::~CDBTreeBaseFolder() = default;

// ---------------------------------------------------------------- single trees

CDBTreeSingle::CDBTreeSingle(int kind) : m_kind(kind), m_definition(CreateTreeDefinition(kind)) {
  AddDefinition(m_definition.get(), nullptr);
}

CDBTreeSingle::~CDBTreeSingle() {
  // The rows go before the definition they were filled from.
  DeleteAllItems();
}

int CDBTreeSingle::RequestTreeRefresh() {
  const int result = CDBTreeListbox::RequestTreeRefresh();
  // A hidden list also answers 1 after merely noting the request, so the query is prepared in that
  // case too.
  if (result && m_definition) m_definition->PrepareQuery();
  return result;
}

CDBTreeLB_Artist::CDBTreeLB_Artist() : CDBTreeSingle(kTreeArtist) {}
CDBTreeLB_Album::CDBTreeLB_Album() : CDBTreeSingle(kTreeAlbum) {}
CDBTreeLB_Year::CDBTreeLB_Year() : CDBTreeSingle(kTreeYear) {}
CDBTreeLB_Genre::CDBTreeLB_Genre() : CDBTreeSingle(kTreeGenre) {}

// ---------------------------------------------------------------- combined trees

CDBTreeCombined::CDBTreeCombined(int kind) : m_kind(kind) {
  const std::vector<DBTreeFolderSpec> specs = TreeFolders(kind);
  for (const DBTreeFolderSpec& spec : specs) {
    // A group's definition has no levels: it is never filled and only
    // gives the filter of its media kind.
    auto definition = std::make_unique<CDBTreeDefinition>(spec.mediaMask, spec.levels);
    // Taken before the move below empties `definition`; the folder owns the object from then on.
    CDBTreeDefinition* own = definition.get();
    const bool group = spec.levels.IsEmpty();
    auto* folder = new CDBTreeBaseFolder(ProgramText(spec.captionId, ""), std::move(definition), group);
    // This reference belongs to m_folders and is given back in the destructor.
    folder->AddRef();
    m_folders.push_back(folder);
    m_parents.push_back(spec.parent);
    if (!group) AddDefinition(own, folder);
  }
}

CDBTreeCombined::~CDBTreeCombined() {
  DeleteAllItems();
  for (CDBTreeBaseFolder* folder : m_folders) folder->Release();
}

void CDBTreeCombined::InsertFixedFolders() {
  for (size_t i = 0; i < m_folders.size(); ++i) {
    CDBTreeBaseFolder* folder = m_folders[i];
    const int group = m_parents[i];
    // A group must come before its members: folder 2 with parent 0 goes below folder 0, but with
    // parent -1 or 3 it lands at the top level.
    CRV_RVTLCViewItem* parent = group >= 0 && group < static_cast<int>(i) ? m_folders[group] : nullptr;
    bool present = false;
    for (CRV_RVTLCViewItem* child = GetFirstChildItem(parent); child && !present; child = GetNextSiblingItem(child))
      present = child == folder;
    // Repeated calls add no second row, and a failed insert takes no reference, so a later call
    // can try again.
    if (present || !InsertItemBefore(folder, parent, nullptr)) continue;
    folder->AddRef();  // the list's reference
  }
}

CDatabaseFilter* CDBTreeCombined::GroupFolderFilter(CRV_RVTLCViewItem* item) {
  for (CDBTreeBaseFolder* folder : m_folders) {
    // Folders with levels fall through to null here.
    if (folder != item || !folder->IsGroup() || !folder->GetDefinition()) continue;
    CDBTreeDefinition* definition = folder->GetDefinition();
    definition->SetWatcher(GetSafeHwnd(), GetControlId());
    return definition->CreateFilter();
  }
  return nullptr;
}

CDBTreeLB_ClassicAudio::CDBTreeLB_ClassicAudio() : CDBTreeCombined(kTreeCombinedAudio) {}
CDBTreeLB_Classic::CDBTreeLB_Classic() : CDBTreeCombined(kTreeCombined) {}
