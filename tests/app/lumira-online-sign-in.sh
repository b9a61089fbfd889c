#!/bin/sh
# Online > "Sign in..." on a virtual X server against the test service on
# 127.0.0.1: with the service's address in the settings and the services
# turned on, the Online button's menu offers "Sign in...", the login dialog
# asks (no account yet), the service sees exactly one sign-in with the
# typed login and password, and the menu then shows the account signed in.
# The third argument says how the password is kept:
#   yes      no secret service runs; asked whether the password may be kept
#            in a plain file, the user says yes: it ends up in the secret
#            store's file of mode 0600, never in a settings file;
#   no       the same question, answered by Enter (No): neither the password
#            nor its hex form lies in any file below HOME;
#   wrong    a mistyped password: the sign-in fails, nothing is asked, and
#            neither form lies in any file below HOME;
#   keyring  a private secret service runs (with-secret-service.sh): nothing
#            is asked, the password goes to the service and into no file.
# Exits 77 (skipped) when the tools are missing.
set -u
program="$1"
shot="${2:-}"
mode="${3:-yes}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert openssl python3 crudini od -- "$@"
case "$mode" in
  yes | no | wrong) ;;
  keyring)
    [ -n "${LUMIRA_TEST_SESSION_BUS:-}" ] || { echo "skipped: no private secret service runs"; exit 77; }
    command -v secret-tool >/dev/null 2>&1 || { echo "skipped: secret-tool is not installed"; exit 77; }
    export DBUS_SESSION_BUS_ADDRESS="$LUMIRA_TEST_SESSION_BUS"
    ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
typed=secret-pw-42
[ "$mode" = wrong ] && typed=typo-pw-17

program_home server
. "$(dirname "$0")/../online/wlb-service.sh"
make_wlb_service
printf 'ann\tsecret-pw-42\n' >"$service/accounts"
printf '<resources><resource name="tavik" display="My Online Album"/></resources>' >"$service/resources.xml"
start_wlb_service

start_program
main=$window
eval "$(xdotool getwindowgeometry --shell "$main")"
wait_idle


# ---- "Sign in..." is the first entry; without accounts the login dialog asks.
open_online_menu
choose_in_online_menu Down Return
wait_other "login dialog"
login=$other
xdotool windowfocus --sync "$login" 2>/dev/null || true
xdotool type --delay 40 ann
xdotool key Tab
xdotool type --delay 40 "$typed"
xdotool key Return
# Kept in a plain file only when the user says so (no secret service here).
case "$mode" in
  yes) answer_keep_password Left space ;;
  no) answer_keep_password Return ;;
esac

# ---- the sign-in reaches the service; the progress dialog closes.
signed_in() { grep -q '^POST /wlb/signin' "$service/requests.log" 2>/dev/null; }
holds signed_in || fail "no sign-in reached the service"
# hex_of TEXT: its bytes in hex, as a file might keep them.
hex_of() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
# in_no_file: neither the typed password nor its hex form lies in any file
# below HOME.
in_no_file() {
  for form in "$typed" "$(hex_of "$typed")"; do
    found=$(grep -rl -- "$form" "$HOME" 2>/dev/null)
    [ -z "$found" ] || fail "the password ($form) lies in $found"
  done
}
if [ "$mode" = wrong ]; then
  # The service's refusal is told; nothing asks about keeping the password.
  told_shown() {
    told=
    for w in $(others); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Lumira" ] && told=$w
    done
    [ -n "$told" ]
  }
  told_gone() { ! others | grep -qx "$told"; }
  holds told_shown || fail "the failed sign-in was not told"
  xdotool windowfocus --sync "$told" 2>/dev/null || true
  xdotool key Return
  holds told_gone || fail "the message of the failed sign-in stayed after Return"
  # The login dialog may come back for another try: Escape gives up, once
  # more while the key came before the dialog had the keys.
  es_end=$(($(date +%s) + screen_wait))
  while [ -n "$(others)" ]; do
    [ "$(date +%s)" -lt "$es_end" ] || fail "a dialog stayed open after the failed sign-in"
    xdotool key Escape
    holds_within 3 no_other
  done
  grep -qx "POST /wlb/signin login=ann password=$typed" "$service/requests.log" ||
    fail "the sign-in carried other credentials: $(cat "$service/requests.log")"
  end_by_sigterm
  in_no_file
  echo "Online > Sign in... with a wrong password: refused, told, nothing asked, the password in no file"
  exit 0
fi
# dialogs_gone: no dialog stands any more; a question where to keep the
# password fails at once with a secret service.
dialogs_gone() {
  [ "$mode" = keyring ] && for w in $(others); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Lumira" ] && fail "with a secret service the program asked where to keep the password"
  done
  [ -z "$(others)" ]
}
holds dialogs_gone || fail "a dialog stayed open after the sign-in"

# ---- the menu shows the signed-in account.
open_online_menu
wait_menu "the Online button"
wait_drawn "$menu" "the Online menu after the sign-in"
import -window root "$work/screen.png"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"
eval "$(xdotool getwindowgeometry --shell "$menu" 2>/dev/null)"
# Signed in, the menu holds more entries than the one "Sign in...".
[ "$HEIGHT" -ge 60 ] || fail "the menu after the sign-in is only $HEIGHT pixels high"
xdotool key Escape

signins=$(grep -c '^POST /wlb/signin' "$service/requests.log")
[ "$signins" -eq 1 ] || fail "the service saw $signins sign-ins: $(cat "$service/requests.log")"
grep -qx 'POST /wlb/signin login=ann password=secret-pw-42' "$service/requests.log" ||
  fail "the sign-in carried other credentials: $(cat "$service/requests.log")"

kill -TERM "$pid"
holds gone "$pid" || fail "the program did not end after SIGTERM"

case "$mode" in
  no)
    in_no_file
    echo "Online > Sign in...: one sign-in with the typed login; No to the plain file, the password in no file"
    exit 0
    ;;
  keyring)
    in_no_file
    [ "$(secret-tool lookup name online-album/tavik/ann)" = "$typed" ] ||
      fail "the secret service does not hold the password"
    echo "Online > Sign in...: one sign-in with the typed login; the password in the secret service, in no file"
    exit 0
    ;;
esac
[ "$(crudini --get "$config/Installation.ini" MyWeb WLBSPwd_tavik_0)" = 1 ] || fail "the account was not stored"
# The secret store's file (no secret service runs here) is the one place.
secrets="$XDG_CONFIG_HOME/lumira/secrets"
[ -f "$secrets" ] || fail "the secret store holds nothing"
[ "$(stat -c %a "$secrets")" = 600 ] || fail "the secret store's file has mode $(stat -c %a "$secrets")"
found=$(grep -rl 'secret-pw-42' "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" 2>/dev/null | grep -vx "$secrets")
[ -z "$found" ] || fail "the password is in a settings file: $found"

echo "Online > Sign in...: one sign-in with the typed login; the password in the secret store only"
exit 0
