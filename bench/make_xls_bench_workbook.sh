#!/bin/bash
# Writes a full .xls sheet for bench_xls_read: 65,536 rows of twelve debtor columns (texts, numbers, dates).
# Needs python3-xlsxwriter and libreoffice-calc.  Usage: make_xls_bench_workbook.sh OUT.xls
set -euo pipefail
out=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work/bench.xlsx" <<'PY'
import sys
import xlsxwriter
book = xlsxwriter.Workbook(sys.argv[1], {"constant_memory": True})
sheet = book.add_worksheet()
date = book.add_format({"num_format": "dd/mm/yyyy"})
for r in range(65536):
    sheet.write_string(r, 0, f"K{r:06d}")
    sheet.write_string(r, 1, f"Debiteur {r}")
    sheet.write_string(r, 2, f"Straat {r % 500}")
    sheet.write_string(r, 3, f"{1000 + r % 9000} Gemeente")
    sheet.write_string(r, 4, "BE")
    sheet.write_string(r, 5, "")
    sheet.write_string(r, 6, "BE68 5390 0754 7034")
    sheet.write_string(r, 7, "GKCCBEBB")
    sheet.write_number(r, 8, 10 + r % 1000 / 100)
    sheet.write_string(r, 9, "RCUR" if r % 3 else "FRST")
    sheet.write_string(r, 10, f"Factuur {r}")
    sheet.write_number(r, 11, 41000 + r % 3000, date)
book.close()
PY
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to xls --outdir "$work" "$work/bench.xlsx" >/dev/null
mv "$work/bench.xls" "$out"
