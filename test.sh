#!/usr/bin/env bash
# Builds Quillmark and runs every test (unit, end-to-end and browser tests) through ctest.
# Installs the Debian packages the build and the tests need when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libicu-dev libcurl4-openssl-dev libcli11-dev
          nlohmann-json3-dev zlib1g-dev libstemmer-dev libgtest-dev libgmock-dev libbenchmark-dev python3 python3-mutagen
          chromium qt6-base-dev qt6-webengine-dev
          poppler-utils odt2txt docx2txt catdoc antiword libreoffice-writer-nogui)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from another source than Debian's archive (with npm inside
# its own package): ask for the commands, not for Debian's package names.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=${QUILLMARK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"

# A second build under AddressSanitizer and UndefinedBehaviorSanitizer, where
# any report fails the test. QUILLMARK_SANITIZE_TESTS chooses what runs in it:
# "all" (the default: the whole suite but the browser tests, whose code runs
# in the browser), "parsers" (only the subsystems that read files from
# strangers, i.e. the database reader, the tokenizer and page extraction with
# the settings files, the audio, RTF and document readers, and the fuzz
# targets' kept inputs) or "off". The kill-timing test of the save is left
# out: it needs many saves within its time budget, which the sanitizers'
# slowdown does not leave; the save itself runs under them in the other save
# tests.
sanitize=${QUILLMARK_SANITIZE_TESTS:-all}
if [ "$sanitize" != off ]; then
  sbuild=${QUILLMARK_SANITIZE_BUILD_DIR:-build-sanitize}
  cmake -S . -B "$sbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMARK_SANITIZE=ON \
    -DQUILLMARK_BUILD_BENCH=OFF
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  if [ "$sanitize" = all ]; then
    cmake --build "$sbuild" --parallel "$(nproc)"
    ctest --test-dir "$sbuild" --output-on-failure --parallel "$(nproc)" -E '^e2e_|^SaveDurability\.'
  else
    cmake --build "$sbuild" --parallel "$(nproc)" \
      --target test_database test_indexing test_readers test_fuzz
    ctest --test-dir "$sbuild" --output-on-failure --parallel "$(nproc)" \
      -L '^(database|indexing|readers|fuzz)$' -E '^SaveDurability\.'
  fi
fi
