# Sourced by the app tests of the online services (after program_home with
# a "server" folder): the test service on 127.0.0.1 with a certificate of
# its own. make_wlb_service writes the certificate; the test then puts its
# accounts and content into $service; start_wlb_service starts the service
# and points the program's settings at it (the services turned on);
# open_online_menu opens the Online button's menu; wait_log PATTERN COUNT
# MESSAGE waits (up to 30 s) for COUNT lines of the service's request log
# that match PATTERN, else fails with MESSAGE.
service="$work/server"

make_wlb_service() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$service/key.pem" -out "$service/cert.pem" 2>/dev/null || fail "openssl made no certificate"
}

start_wlb_service() {
  python3 "$(dirname "$0")/../online/wlb_test_server.py" "$service" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null; end_background_programs; rm -rf "$work"' EXIT
  i=0
  while [ ! -f "$service/port" ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
  [ -f "$service/port" ] || fail "the test service did not start"
  port=$(cat "$service/port")
  config="$XDG_DATA_HOME/lumira/common/Tavik/C_app"
  mkdir -p "$config/UserData"
  crudini --set "$config/Installation.ini" MyWeb ServiceURL "https://127.0.0.1:$port/wlb"
  crudini --set "$config/Installation.ini" MyWeb ServiceCAFile "$service/cert.pem"
  crudini --set "$config/UserData/lumira.ini" Privacy OnlineServices 1
}

# The Online button of the photo view; the click is repeated until the
# program, still busy with its start, shows the menu.
# choose_in_online_menu KEYS...: types KEYS into the open menu and waits
# (up to 5 s) until the menu has gone; the window it opens may come at
# once, so the test waits for the menu's own window, not for no window.
choose_in_online_menu() {
  menu=$(others | head -n 1)
  xdotool key --delay 150 "$@"
  i=0
  while xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$menu"; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "the menu stayed on screen"
    sleep 0.1
  done
}
open_online_menu() {
  i=0
  while :; do
    xdotool mousemove $((X + 466)) $((Y + 37)) sleep 0.2 click 1
    j=0
    while [ -z "$(others)" ] && [ $j -lt 20 ]; do sleep 0.1; j=$((j + 1)); done
    [ -n "$(others)" ] && break
    i=$((i + 1))
    [ $i -lt 10 ] || fail "the Online button opened no menu"
  done
}

log_count() { grep -c "$1" "$service/requests.log" 2>/dev/null || true; }
wait_log() {
  i=0
  while [ "$(log_count "$1")" -lt "$2" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
  [ "$(log_count "$1")" -ge "$2" ] || fail "$3 (log: $(tr '\n' ';' <"$service/requests.log" 2>/dev/null))"
}

# answer_keep_password KEYS...: after a sign-in with "Save on this computer"
# ticked, and no secret service running (as here), the program asks whether
# the password may be kept in a plain file only the user can read; KEYS
# answer it: Return keeps No, the default; Left space presses Yes.
answer_keep_password() {
  i=0
  question=
  while [ -z "$question" ]; do
    for w in $(others); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Lumira" ] && question=$w
    done
    [ -n "$question" ] && break
    i=$((i + 1))
    [ $i -lt 300 ] || fail "no question whether to keep the password appeared within 30 s"
    sleep 0.1
  done
  xdotool windowfocus --sync "$question" 2>/dev/null || true
  xdotool key "$@"
  i=0
  while others | grep -qx "$question" && [ $i -lt 300 ]; do
    i=$((i + 1))
    sleep 0.1
  done
  others | grep -qx "$question" && fail "the question whether to keep the password stayed open"
  return 0
}
