# Sourced by the app tests of the online services (after program_home with
# a "server" folder): the test service on 127.0.0.1 with a certificate of
# its own. make_wlb_service writes the certificate; the test then puts its
# accounts and content into $service; start_wlb_service starts the service
# and points the program's settings at it (the services turned on);
# open_online_menu opens the Online button's menu; wait_log PATTERN COUNT
# MESSAGE waits for COUNT lines of the service's request log
# that match PATTERN, else fails with MESSAGE.
service="$work/server"

make_wlb_service() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$service/key.pem" -out "$service/cert.pem" 2>/dev/null || fail "openssl made no certificate"
}

# The service writes its port once it listens.
service_listens() { [ -f "$service/port" ] || gone "$server_pid"; }
start_wlb_service() {
  python3 "$(dirname "$0")/../online/wlb_test_server.py" "$service" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null; end_background_programs; rm -rf "$work"' EXIT
  holds service_listens && [ -f "$service/port" ] || fail "the test service did not start"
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
# until the menu has gone; the window it opens may come at once, so the
# test waits for the menu's own window, not for no window.
menu_gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$menu"; }
choose_in_online_menu() {
  wait_menu "the Online button"
  xdotool key --delay 150 "$@"
  holds menu_gone || fail "the menu stayed on screen"
}
open_online_menu() { click_until_menu $((X + 466)) $((Y + 37)) "the Online button"; }

log_count() { grep -c "$1" "$service/requests.log" 2>/dev/null || true; }
logged_times() { [ "$(log_count "$1")" -ge "$2" ]; }
wait_log() {
  holds logged_times "$1" "$2" || fail "$3 (log: $(tr '\n' ';' <"$service/requests.log" 2>/dev/null))"
}

# answer_keep_password KEYS...: after a sign-in with "Save on this computer"
# ticked, and no secret service running (as here), the program asks whether
# the password may be kept in a plain file only the user can read; KEYS
# answer it: Return keeps No, the default; Left space presses Yes.
question_gone() { ! others | grep -qx "$question"; }
answer_keep_password() {
  holds titled Lumira || fail "no question whether to keep the password appeared"
  question=$named
  xdotool windowfocus --sync "$question" 2>/dev/null || true
  xdotool key "$@"
  holds question_gone || fail "the question whether to keep the password stayed open"
}
