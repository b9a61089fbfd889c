#!/bin/sh
# The program installed below a fresh prefix (cmake --install), with no
# build tree beside it: the programs in bin/, the libraries in lib/lumira/
# found through the programs' own search path, the data in share/lumira/.
# Started from bin/ on a virtual X server, it opens its main window in the
# default skin read from share/lumira/, and writes nothing below the prefix.
# Exits 77 (skipped) when the virtual server or the tools are missing.
set -u
program="$1"
build="$2"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert readelf -- "$@"

program_home
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install into a fresh prefix failed"; }
for file in bin/lumira bin/glimview bin/glimsaver bin/packshow bin/korp lib/lumira/seamjoin.so lib/lumira/detect.so \
            share/lumira/strings.txt share/lumira/Skins/Default share/lumira/haardata.afp \
            share/applications/lumira.desktop share/mime/packages/lumira.xml share/icons/hicolor/48x48/apps/lumira.png \
            share/doc/lumira/copyright; do
  [ -e "$prefix/$file" ] || fail "the installation has no $file"
done
[ -z "$(find "$prefix/share/lumira" -name CMakeFiles -o -name '*.a' -o -name '*.so' | head -n 1)" ] ||
  fail "build files or libraries were installed among the data"
[ -z "$(find "$prefix/bin" -type f ! -name glimview ! -name glimsaver ! -name packshow ! -name korp ! -name lumira)" ] ||
  fail "bin/ holds more than the programs"
runpath=$(readelf -d "$prefix/bin/lumira" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
# First: a sanitized build adds its runtime's folder after it.
case "$runpath" in '$ORIGIN/../lib/lumira' | '$ORIGIN/../lib/lumira:'*) ;;
  *) fail "the program's search path is '$runpath'" ;;
esac
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/lumira.desktop" "$prefix/share/applications/glimview.desktop" ||
    fail "the installed desktop entries do not validate"
fi

listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
listing >"$work/before"
program="$prefix/bin/lumira"
timeout 60 "$program" --help >"$work/help" 2>&1 || fail "the installed program's --help failed"
grep -q -- "--unregister" "$work/help" || fail "--help does not list the switches"
start_program
eval "$(xdotool getwindowgeometry --shell "$window")"
# The list area in the default skin's list colour (31, 34, 40), near its
# lower right corner (the first start's welcome stands in the middle): the
# skin came from share/lumira.
colour_at() {
  convert "$work/screen.png" -format \
    "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
list_area_shown() {
  import -window root "$work/screen.png"
  colour_at $((X + WIDTH - 60)) $((Y + HEIGHT - 80)) | awk '{ exit !(($1-31)^2 + ($2-34)^2 + ($3-40)^2 <= 12) }'
}
wait_until "the installed program's list area to show in the skin's colour" list_area_shown
kill -TERM "$pid"
finish_program "SIGTERM"
[ "$status" -eq 0 ] || fail "SIGTERM ended the installed program with $status"
listing >"$work/after"
diff "$work/before" "$work/after" || fail "the program wrote below its installation prefix"
echo "installed and started from $prefix"
