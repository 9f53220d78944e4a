#!/usr/bin/env bash
# Renders the client's windows (real widgets on the local account service) into docs/screenshots/, in
# every offered language (English, Chinese, French, Portuguese, Italian), at scale 1 and 2: <name>_<lang>@<scale>x.png;
# and the dark look in English: <name>_en_dark@<scale>x.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
out=docs/screenshots
mkdir -p "$out"
export QTWEBENGINE_DISABLE_SANDBOX=1
for lang in en zh_CN fr pt it; do
  for scale in 1 2; do
    QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2600x1800x24" \
      build/bin/corvane_screenshots --out "$out" --lang "$lang" --suffix "_${lang}@${scale}x"
  done
done
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2600x1800x24" \
    build/bin/corvane_screenshots --out "$out" --lang en --suffix "_en_dark@${scale}x" --dark
done
