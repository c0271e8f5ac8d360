#!/usr/bin/env bash
# The browser test: builds the site and a next build of it, serves them on a free local port and plays them
# in Debian's Chromium, headless, driven by puppeteer-core from the npm registry (which never downloads a
# browser of its own).
#   tools/web_test.sh                  build, then run tests/web/browser_test.mjs
#   tools/web_test.sh --update-docs    also copy its screenshots of the map and of play into docs/
#   tools/web_test.sh --figures        measure instead: start-up, level 59's frames and CPU, memory, size
#   tools/web_test.sh --soak N         play the test N times in a row, each in a fresh browser, and count
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
update_docs=0
figures=0
runs=1
[ "${1:-}" = --update-docs ] && update_docs=1
[ "${1:-}" = --figures ] && figures=1
if [ "${1:-}" = --soak ]; then
  runs=${2:-}
  [[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "web_test.sh: --soak needs a number of runs, e.g. --soak 5" >&2; exit 2; }
fi

site=$(bash tools/web.sh --build-only | tail -1)
driver="$root/build-web/browser-test"
version=26.3.0
mkdir -p "$driver"
if [ ! -f "$driver/node_modules/puppeteer-core/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$driver/node_modules/puppeteer-core/package.json"; then
  [ -f "$driver/package.json" ] || echo '{ "private": true }' >"$driver/package.json"
  (cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error \
     "puppeteer-core@$version" >/dev/null)
fi
cp tests/web/browser_test.mjs tests/web/figures.mjs tests/web/site_server.mjs "$driver/"

if [ "$figures" -eq 1 ]; then
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$driver/server.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
  done
  total=$(find "$site" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.2f", s / 1048576 }')
  packed=$(find "$site" -type f -exec sh -c 'gzip -9c "$1" | wc -c' _ {} \; | awk '{ s += $1 } END { printf "%.2f", s / 1048576 }')
  echo "site: $total MB in $(find "$site" -type f | wc -l) files, $packed MB compressed (gzip -9, as a host serves them)"
  (cd "$driver" && node figures.mjs "http://127.0.0.1:$port/" 5)
  exit
fi

# The site as a host holds it some days after it was published, so that the browser's own cache counts its
# files as fresh (from their dates) and would hand them out again in place of the next build's.
first="$driver/first"
rm -rf "$first"
cp -r "$site" "$first"
find "$first" -type f -exec touch -d '10 days ago' {} +

# The next build of the site, as a later publication of it would be: its program changed (a mark at the end
# of its script, a section of our own at the end of its WebAssembly), so those two get new names and the
# site a new id.
next="$driver/next"
rm -rf "$next"
mkdir -p "$next/program"
cp build-web/program/astrobrick.js build-web/program/astrobrick.wasm build-web/program/astrobrick.data "$next/program/"
printf '\nModule.astroMark = "next";\n' >>"$next/program/astrobrick.js"
python3 - "$next/program/astrobrick.wasm" <<'PY'
import sys
name, payload = b"astrobrick-next", b"the next build"
body = bytes([len(name)]) + name + payload  # short enough for one-byte lengths
with open(sys.argv[1], "ab") as f:
    f.write(bytes([0, len(body)]) + body)  # a custom section: ignored by the runtime, new bytes for the file
PY
cp -r "$site" "$next/site"
site_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-web/CMakeCache.txt)
cmake -DSITE="$next/site" -DPROGRAM="$next/program" -DSOURCE="$root" -DVERSION="$site_version" \
  -P cmake/web_site.cmake

# A host caught halfway through publishing it: the next build's files and worker, the first build's page.
half="$driver/half"
rm -rf "$half"
cp -r "$next/site" "$half"
cp -p "$first/index.html" "$half/index.html"

status=0
failed=0
for run in $(seq "$runs"); do
  [ "$runs" -gt 1 ] && echo "run $run of $runs"
  if ! (cd "$driver" && node browser_test.mjs "$first" "$next/site" "$half" "$driver/shots"); then
    status=1
    failed=$((failed + 1))
  fi
done
[ "$runs" -gt 1 ] && echo "$failed of $runs runs failed"
if [ "$status" -eq 0 ] && [ "$update_docs" -eq 1 ]; then
  cp "$driver/shots/web-map.png" "$driver/shots/web-play.png" docs/
  echo "docs/web-map.png and docs/web-play.png updated"
fi
exit "$status"
