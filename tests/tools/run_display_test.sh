#!/usr/bin/env bash
# Runs run.sh, copied beside stand-ins for the set-up script, cmake and the program, under
# each kind of display: without a usable one (none named, or one named that does not answer)
# it stops at once with the way to run without a display, and sets up, builds and starts
# nothing; with one it goes on to the program.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
servers=

mkdir -p "$work/tree/tools/setup" "$work/bin"
cp "$script" "$work/tree/run.sh"
cat >"$work/tree/tools/setup/deps.sh" <<'STUB'
#!/bin/sh
echo deps >>"$MARKS"
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo cmake >>"$MARKS"
mkdir -p build-release/program
printf '#!/bin/sh\necho started >>"$MARKS"\n' >build-release/program/Nimbrix
chmod +x build-release/program/Nimbrix
STUB
chmod +x "$work/tree/tools/setup/deps.sh" "$work/bin/cmake"

# Stand-ins for displays, started here: an X server on loopback (it answers the opening request
# as a server does), a Wayland compositor on a socket in a runtime folder, and sockets left by
# servers that ended (nothing listens behind them).
runtime="$work/runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
perl -MIO::Socket::INET -e '
  my ($number, $server);
  for my $try (0 .. 200) {
    $number = 100 + int(rand(800));
    $server = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 6000 + $number,
                                    Listen => 5, ReuseAddr => 1) and last;
  }
  $server or exit 1;
  open(my $out, ">", shift) or exit 1;
  print $out "$number\n";
  close $out;
  while (my $client = $server->accept) { sysread($client, my $request, 12); syswrite($client, "\x01"); close $client }
' "$work/xnumber" &
servers=$!
perl -MIO::Socket::UNIX -e '
  my $server = IO::Socket::UNIX->new(Type => IO::Socket::SOCK_STREAM(), Local => shift, Listen => 5) or exit 1;
  while (my $client = $server->accept) { close $client }
' "$runtime/wayland-live" &
servers="$servers $!"
for stale in "$runtime/wayland-stale" "$work/x-stale"; do
  perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => IO::Socket::SOCK_STREAM(), Local => shift, Listen => 1) or exit 1' "$stale"
done
trap 'kill $servers 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/xnumber" ] && [ -S "$runtime/wayland-live" ] && break
  sleep 0.1
done
xnumber=$(cat "$work/xnumber" 2>/dev/null)
if [ -z "$xnumber" ] || [ ! -S "$runtime/wayland-live" ] || [ ! -S "$work/x-stale" ]; then
  echo "FAIL: the stand-in displays did not start"
  exit 1
fi
# A display number no server of this machine uses.
dead=
for number in $(seq 990 999); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && ! (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + number))") 2>/dev/null; then
    dead=$number
    break
  fi
done

status=0
# expect: "run" (set up, built, started) or "refused"; then the environment of the run.
check() {
  local expect=$1
  shift
  rm -rf "$work/tree/build-release" "$work/marks"
  local output rc marks
  output=$(env -i PATH="$work/bin:/usr/bin:/bin" MARKS="$work/marks" "$@" bash "$work/tree/run.sh" 2>&1)
  rc=$?
  marks=$(tr "\n" " " 2>/dev/null <"$work/marks")
  if [ "$expect" = run ]; then
    if [ $rc -ne 0 ] || [ "$marks" != "deps cmake cmake started " ]; then
      echo "FAIL [$*]: expected a build and a start, got rc $rc, steps '$marks': $output"
      status=1
    fi
  else
    if [ $rc -eq 0 ] || [ -n "$marks" ] || ! grep -q '^    xvfb-run -a ./run.sh$' <<<"$output"; then
      echo "FAIL [$*]: expected a refusal before the build, got rc $rc, steps '$marks': $output"
      status=1
    fi
  fi
}

live=127.0.0.1:$xnumber
check refused
check refused DISPLAY=
check refused QT_QPA_PLATFORM=xcb
check refused QT_QPA_PLATFORM=wayland DISPLAY=$live
check refused "QT_QPA_PLATFORM=wayland;xcb"
# Set, but nothing behind it: a display number without a server, a port nobody listens on, a
# socket its server left, a compositor's name without a socket, a dead compositor's socket.
if [ -n "$dead" ]; then
  check refused DISPLAY=:$dead
  check refused DISPLAY=:$dead.0 QT_QPA_PLATFORM=xcb
  check refused DISPLAY=127.0.0.1:$dead
fi
check refused DISPLAY="$work/x-stale:0"
check refused XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-gone
check refused XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-stale
check refused WAYLAND_DISPLAY="$runtime/wayland-stale"
check refused WAYLAND_DISPLAY=wayland-live
check refused XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-stale QT_QPA_PLATFORM=wayland
check run DISPLAY=$live
check run DISPLAY=$live.0
check run XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-live
check run WAYLAND_DISPLAY="$runtime/wayland-live"
check run XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-stale DISPLAY=$live
check run QT_QPA_PLATFORM=offscreen
check run QT_QPA_PLATFORM=offscreen DISPLAY=:$dead
check run QT_QPA_PLATFORM=vnc:size=800x600
check run QT_QPA_PLATFORM=xcb DISPLAY=$live
check run "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=$live
check run "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=$live XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-stale
check run QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-live
exit $status
