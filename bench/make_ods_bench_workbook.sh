#!/bin/bash
# Writes the 100,000-debtor .ods list of the benchmarks: the generated .xlsx list (bench_generate --keep) saved as
# .ods by LibreOffice. Needs libreoffice-calc (soffice).
#   Usage: make_ods_bench_workbook.sh BUILD_FOLDER OUT.ods [ROWS]
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(realpath -m "$2")
rows=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_generate" "$rows" --rounds 1 --keep "$work/list" >/dev/null
# A profile of its own, so that a LibreOffice already running elsewhere does not take the conversion over; the
# filter named, as the generated package has no content types part by which LibreOffice would know it.
soffice -env:UserInstallation="file://$work/profile" --headless --infilter="Calc MS Excel 2007 XML" \
    --convert-to ods --outdir "$work" \
    "$work/list/debiteuren.xlsx" >/dev/null
mv "$work/debiteuren.ods" "$out"
