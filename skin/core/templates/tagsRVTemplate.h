#pragma once
// What every control template record shares: a virtual destructor, so that
// a template file entry deletes each record by its own type and a reader can
// tell a base template of its own class from one of another class.

struct tagsRVTemplate {
  virtual ~tagsRVTemplate() = default;
};
