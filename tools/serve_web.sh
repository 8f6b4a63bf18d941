#!/usr/bin/env bash
# Serves the browser build (build/web, made by `cmake --preset web && cmake --build
# --preset web`) on this machine only, and prints its address.
#   tools/serve_web.sh [PORT]      a free port when none is given
# SKYRAID_WEB_DIR names another folder of the page's files to serve.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="${SKYRAID_WEB_DIR:-$root/build/web}"
if [ ! -f "$site/index.html" ] || [ ! -f "$site/skyraid.wasm" ]; then
    echo "serve_web.sh: no browser build in $site; make it with:" >&2
    echo "  cmake --preset web && cmake --build --preset web" >&2
    exit 1
fi
port="${1:-}"
if [ -z "$port" ]; then
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
fi
case "$port" in
    ''|*[!0-9]*) echo "serve_web.sh: the port must be a number, not $port" >&2; exit 2 ;;
esac
echo "Skyraid is at http://127.0.0.1:$port/ (Ctrl+C stops it)"
cd "$site"
exec python3 -m http.server --bind 127.0.0.1 "$port"
