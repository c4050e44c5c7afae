#!/bin/bash
# Writes a full .xls debtor list for the benchmarks: a title row and 65,535 debtors in the layout of the
# generated .xlsx lists (texts, numbers, amounts as currency or typed as text, dates, every third debtor a FRST
# with an old DOM80 number). Needs python3-xlwt.  Usage: make_xls_bench_workbook.sh OUT.xls
set -euo pipefail
/usr/bin/python3 - "$1" <<'PY'
import sys
import xlwt

def belgian_iban(n):
    account = 5390000000 + n
    national = account % 97 or 97
    bban = f"{account:010d}{national:02d}"
    check = 98 - int(bban + "111400") % 97
    iban = f"BE{check:02d}{bban}"
    return " ".join(iban[i:i + 4] for i in range(0, len(iban), 4))

book = xlwt.Workbook()
sheet = book.add_sheet("Debiteuren")
date = xlwt.easyxf(num_format_str="dd/mm/yyyy")
euro = xlwt.easyxf(num_format_str='#,##0.00 "€"')
sheet.write(0, 0, "Klantnummer")
for i in range(1, 65536):
    first = i % 3 == 0
    sheet.write(i, 0, 100000 + i)
    sheet.write(i, 1, f"Klant {i} Janssens")
    sheet.write(i, 2, f"Kerkstraat {i}")
    sheet.write(i, 3, "1000 Brussel")
    sheet.write(i, 4, "BE")
    if first:
        sheet.write(i, 5, f"{300 + i % 700}-{1000000 + i}")
    sheet.write(i, 6, belgian_iban(i))
    sheet.write(i, 7, "GEBABEBB")
    if i % 4 == 0:
        sheet.write(i, 8, f"{i % 997 + 1}.25")
    else:
        sheet.write(i, 8, i % 997 + 0.5, euro)
    sheet.write(i, 9, "FRST" if first else "RCUR")
    sheet.write(i, 10, f"Factuur {i}")
    sheet.write(i, 11, 40000 + i % 3000, date)
book.save(sys.argv[1])
PY
