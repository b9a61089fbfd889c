#pragma once
// What a tree-list list box offers to receive its template: the list box
// implements it once it exists and forwards the record to its view.

struct tagsRVTVTemplate;

class IRVTreeListViewTemplateTarget {
 public:
  virtual ~IRVTreeListViewTemplateTarget() = default;
  virtual void ApplyTemplate(const tagsRVTVTemplate& record) = 0;
};
