#!/bin/sh
# Online > "Sign in..." on a virtual X server against the test service on
# 127.0.0.1: with the service's address in the settings and the services
# turned on, the Online button's menu offers "Sign in...", the login dialog
# asks (no account yet), the service sees exactly one sign-in with the
# typed login and password, and the menu then shows the account signed in.
# Asked whether the password may be kept in a plain file (no secret service
# runs here), the user says yes: it ends up in the secret store's file of
# mode 0600, never in a settings file. Exits 77 (skipped) when the tools are missing.
set -u
program="$1"
shot="${2:-}"

. "$(dirname "$0")/../support/program-window.sh"
under_xvfb Xvfb timeout xdotool import convert openssl python3 crudini -- "$@"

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
xdotool type --delay 40 secret-pw-42
xdotool key Return
# Kept in a plain file only when the user says so (no secret service here).
answer_keep_password Left space

# ---- the sign-in reaches the service; the progress dialog closes.
i=0
while ! grep -q '^POST /wlb/signin' "$service/requests.log" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
grep -q '^POST /wlb/signin' "$service/requests.log" 2>/dev/null || fail "no sign-in reached the service"
i=0
while [ -n "$(others)" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
[ -z "$(others)" ] || fail "a dialog stayed open after the sign-in"

# ---- the menu shows the signed-in account.
open_online_menu
sleep 1
import -window root "$work/screen.png"
[ -n "$shot" ] && cp "$work/screen.png" "$shot"
menu=$(others | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$menu" 2>/dev/null)"
# Signed in, the menu holds more entries than the one "Sign in...".
[ "$HEIGHT" -ge 60 ] || fail "the menu after the sign-in is only $HEIGHT pixels high"
xdotool key Escape

signins=$(grep -c '^POST /wlb/signin' "$service/requests.log")
[ "$signins" -eq 1 ] || fail "the service saw $signins sign-ins: $(cat "$service/requests.log")"
grep -qx 'POST /wlb/signin login=ann password=secret-pw-42' "$service/requests.log" ||
  fail "the sign-in carried other credentials: $(cat "$service/requests.log")"

kill -TERM "$pid"
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after SIGTERM"

[ "$(crudini --get "$config/Installation.ini" MyWeb WLBSPwd_tavik_0)" = 1 ] || fail "the account was not stored"
# The secret store's file (no secret service runs here) is the one place.
secrets="$XDG_CONFIG_HOME/lumira/secrets"
[ -f "$secrets" ] || fail "the secret store holds nothing"
[ "$(stat -c %a "$secrets")" = 600 ] || fail "the secret store's file has mode $(stat -c %a "$secrets")"
found=$(grep -rl 'secret-pw-42' "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" 2>/dev/null | grep -vx "$secrets")
[ -z "$found" ] || fail "the password is in a settings file: $found"

echo "Online > Sign in...: one sign-in with the typed login; the password in the secret store only"
exit 0
