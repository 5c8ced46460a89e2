#!/usr/bin/env bash
# Sets up, builds a release build, lays out the program folder and starts Nimbrix.
set -euo pipefail
cd "$(dirname "$0")"

# Whether an X server answers at DISPLAY: a connection to it is opened and the server's first
# byte of its reply to the opening request read (perl is part of every Debian system). A
# DISPLAY that names nothing, or a socket left by a server that ended, does not answer.
x_display_answers() {
  [ -n "${DISPLAY:-}" ] || return 1
  perl -MIO::Socket::UNIX -MIO::Socket::INET -e '
    my $display = shift;
    my $local = sub { my $path = shift; sub { IO::Socket::UNIX->new(Type => IO::Socket::SOCK_STREAM(), Peer => $path) } };
    my @tries;
    if ($display =~ m{^(/.+):(\d+)(?:\.\d+)?$}) {
      # A socket path of its own ("/private/tmp/launch-x/org.xquartz:0").
      @tries = ($local->("$1:$2"), $local->($1));
    } elsif ($display =~ m{^(?:([a-z]+)/)?([^/:]*):(\d+)(?:\.\d+)?$}) {
      my ($protocol, $host, $number) = ($1 // "", $2, $3);
      if ($protocol eq "unix" || ($protocol eq "" && ($host eq "" || $host eq "unix"))) {
        @tries = ($local->("\0/tmp/.X11-unix/X$number"), $local->("/tmp/.X11-unix/X$number"));
      } else {
        my $port = 6000 + $number;
        @tries = (sub { IO::Socket::INET->new(PeerAddr => $host, PeerPort => $port, Proto => "tcp", Timeout => 5) });
      }
    }
    local $SIG{ALRM} = sub { exit 1 };
    for my $try (@tries) {
      alarm 10;
      my $socket = $try->() or next;
      # The opening request, without authorization: an X server replies 0, 1 or 2.
      syswrite($socket, pack("a1 x v v v v x2", "l", 11, 0, 0, 0));
      my $reply = "";
      sysread($socket, $reply, 1);
      alarm 0;
      exit 0 if length($reply) == 1 && ord($reply) <= 2;
    }
    exit 1;' "$DISPLAY" 2>/dev/null
}

# Whether a Wayland compositor listens at WAYLAND_DISPLAY (a name in XDG_RUNTIME_DIR, or a path).
wayland_answers() {
  local name="${WAYLAND_DISPLAY:-}"
  [ -n "$name" ] || return 1
  case "$name" in
    /*) ;;
    *) [ -n "${XDG_RUNTIME_DIR:-}" ] || return 1
       name="$XDG_RUNTIME_DIR/$name" ;;
  esac
  perl -MIO::Socket::UNIX -e '
    IO::Socket::UNIX->new(Type => IO::Socket::SOCK_STREAM(), Peer => shift) or exit 1;' "$name" 2>/dev/null
}

# Whether the windows have somewhere to go: an X11 or Wayland display that answers, or a Qt
# platform that needs none (offscreen, vnc, linuxfb, ...). QT_QPA_PLATFORM may list several to
# try in turn ("wayland;xcb"), each with options ("vnc:size=800x600").
display_usable() {
  local platform="${QT_QPA_PLATFORM:-}"
  if [ -z "$platform" ]; then
    x_display_answers || wayland_answers
    return
  fi
  local entry
  local -a entries
  IFS=';' read -ra entries <<<"$platform"
  for entry in "${entries[@]}"; do
    case "${entry%%:*}" in
      "") ;;
      xcb) x_display_answers && return 0 ;;
      wayland*) wayland_answers && return 0 ;;
      *) return 0 ;;
    esac
  done
  return 1
}

# Without a display Qt ends the program at its start: say so before the long build.
if ! display_usable; then
  {
    if [ -n "${QT_QPA_PLATFORM:-}" ]; then
      echo "Nimbrix opens windows, but QT_QPA_PLATFORM=$QT_QPA_PLATFORM has no display here" \
           "(xcb needs an X server at DISPLAY, wayland a compositor at WAYLAND_DISPLAY). Nothing was built."
    elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
      echo "Nimbrix opens windows, but no display answers here (DISPLAY=${DISPLAY:-}," \
           "WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-}). Nothing was built."
    else
      echo "Nimbrix opens windows, but there is no display here (neither DISPLAY nor" \
           "WAYLAND_DISPLAY is set). Nothing was built."
    fi
    echo "On a machine without a display, run it on a virtual one:"
    echo "    xvfb-run -a ./run.sh"
    if ! command -v xvfb-run >/dev/null 2>&1; then
      echo "xvfb-run comes with the Debian package xvfb: sudo apt-get install xvfb"
    fi
  } >&2
  exit 1
fi

tools/setup/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRIX_TESTS=OFF
cmake --build build-release
if [ -x build-release/program/Nimbrix ]; then
  exec build-release/program/Nimbrix "$@"
fi
echo "Nimbrix: the main window is not built yet."
