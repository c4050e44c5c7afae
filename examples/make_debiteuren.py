#!/usr/bin/python3
"""Writes debiteuren.xlsx, the example debtor list (run from this folder)."""
import datetime
import xlsxwriter

book = xlsxwriter.Workbook("debiteuren.xlsx")
book.set_properties({"created": datetime.datetime(2026, 12, 1)})
sheet = book.add_worksheet("Leden")
bold = book.add_format({"bold": True})
date = book.add_format({"num_format": "dd/mm/yyyy"})
euro = book.add_format({"num_format": "#,##0.00"})

sheet.write_row(0, 0, ["KlantID", "Naam", "Adres1", "Adres2", "Land", "DOM80", "IBAN", "BIC",
                       "Bedrag", "Type", "BetaalRef", "DatumHandtekening"], bold)
rows = [
    ["L-0001", "Jérôme Dupré", "Rue de la Station 4", "4000 Liège", "BE", "",
     "BE71 0961 2345 6769", "GKCCBEBB", 45, "FRST", "Lidgeld 2027 Jérôme", datetime.datetime(2026, 11, 20)],
    ["L-0002", "Zoë Vercammen", "Kerkstraat 18", "9000 Gent", "BE", "123-4567-89",
     "BE14 0631 2345 6783", "KREDBEBB", 45, "FRST", "Lidgeld 2027 Zoë", datetime.datetime(2009, 5, 2)],
    ["L-0003", "François Lemaître", "Avenue Louise 250", "1050 Bruxelles", "BE", "",
     "BE62-5100-0754-7061", "BBRUBEBB", 30.5, "RCUR", "Lidgeld 2027 jeugd", datetime.datetime(2021, 9, 1)],
    ["L-0004", "Ann Peeters", "Dorpsplein 3", "2000 Antwerpen", "BE", "",
     "BE43068999999501", "GEBABEBB", 45, "rcur", "Lidgeld 2027", datetime.datetime(2022, 1, 15)],
]
for r, row in enumerate(rows, start=1):
    sheet.write_row(r, 0, row[:8])
    sheet.write_number(r, 8, row[8], euro)
    sheet.write_row(r, 9, row[9:11])
    sheet.write_datetime(r, 11, row[11], date)
sheet.set_column(0, 11, 18)
book.close()
