# Shell functions for the program's tests on a full disk: the user's photo
# folder lies on a small tmpfs of the check's own, in a mount namespace of
# its own, so nothing outside the check sees it. Sourced first (before
# program-window.sh): own_mounts runs the script again in that namespace.

# own_mounts ARGUMENT...: unless the script already runs in a mount
# namespace of its own, runs it again there with the ARGUMENTs. Exits 77
# (skipped) when the rights to mount are missing.
own_mounts() {
  [ -n "${LUMIRA_OWN_MOUNTS:-}" ] && return 0
  [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null 2>&1 || { echo "skipped: no rights to mount a small disk"; exit 77; }
  unshare -m --propagation private true 2>/dev/null || { echo "skipped: no mount namespace can be made here"; exit 77; }
  LUMIRA_OWN_MOUNTS=1 exec unshare -m --propagation private sh "$0" "$@"
}

# small_disk FOLDER SIZE: a tmpfs of SIZE ("3m") mounted on FOLDER (after
# program_home), unmounted on exit. Exits 77 when none can be mounted.
small_disk() {
  mount -t tmpfs -o "size=$2" lumira-small-disk "$1" || { echo "skipped: no tmpfs can be mounted"; exit 77; }
  small_disk_folder=$1
  trap 'end_background_programs; umount "$small_disk_folder" 2>/dev/null; rm -rf "$work"' EXIT
}

# fill_disk FOLDER: fills the disk FOLDER lies on with a file "filler" in
# it; fails unless no block is left free.
free_blocks() { df -P "$1" | awk 'NR == 2 { print $4 }'; }
fill_disk() {
  dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null
  [ "$(free_blocks "$1")" -eq 0 ] || fail "the small disk did not fill up ($(free_blocks "$1") blocks free)"
}
# free_disk FOLDER: the filler goes, and the disk has room again.
free_disk() { rm -f "$1/filler"; }

# folder_state FOLDER: every file of FOLDER, hidden ones too, with its md5:
# the same before and after an operation refused on a full disk shows that
# nothing was lost, changed or left half-written.
folder_state() { (cd "$1" && find . -type f ! -name filler -exec md5sum {} + | sort -k 2); }
# folder_unchanged FOLDER: fails unless FOLDER's files are those kept in
# $work/before by folder_state (the differences named).
folder_unchanged() {
  folder_state "$1" >"$work/after"
  cmp -s "$work/before" "$work/after" || fail "the full disk's files changed: $(diff "$work/before" "$work/after" | tr '\n' ' ')"
}
