#pragma once
// Told before a picture's comment goes into its edit side file, so that
// the rendering engine, which may hold the picture with a comment of its
// own, takes the new one: a later save of its edits would otherwise write
// the old comment back. The program's start registers the engine's side.

class IPictureCommentFollower {
 public:
  virtual ~IPictureCommentFollower() = default;
  // `path` in drive form, as the record names the file.
  virtual void OnPictureComment(const char* path, const char* comment) = 0;
};

// Null unregisters; not owned.
void SetPictureCommentFollower(IPictureCommentFollower* follower);
