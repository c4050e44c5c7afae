#!/usr/bin/python3
"""Writes debiteuren.xlsx, the example debtor list, and debiteuren-fouten.xlsx, the same kind of list with two
faults and a warning, as the pictures of the grid show it (run from this folder)."""
import datetime
import xlsxwriter


def write_list(name, rows):
    book = xlsxwriter.Workbook(name)
    book.set_properties({"created": datetime.datetime(2026, 12, 1)})
    sheet = book.add_worksheet("Leden")
    bold = book.add_format({"bold": True})
    date = book.add_format({"num_format": "dd/mm/yyyy"})
    euro = book.add_format({"num_format": "#,##0.00"})
    sheet.write_row(0, 0, ["KlantID", "Naam", "Adres1", "Adres2", "Land", "DOM80", "IBAN", "BIC",
                           "Bedrag", "Type", "BetaalRef", "DatumHandtekening"], bold)
    for r, row in enumerate(rows, start=1):
        sheet.write_row(r, 0, row[:8])
        sheet.write_number(r, 8, row[8], euro)
        sheet.write_row(r, 9, row[9:11])
        sheet.write_datetime(r, 11, row[11], date)
    sheet.set_column(0, 11, 18)
    book.close()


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
write_list("debiteuren.xlsx", rows)

# A check digit mistyped (row 3), a type misspelled (row 5), a first collection on a mandate signed long
# ago (row 6, a warning).
faulty = [
    rows[0],
    ["L-0002", "Zoë Vercammen", "Kerkstraat 18", "9000 Gent", "BE", "",
     "BE14 0631 2345 6784", "KREDBEBB", 45, "RCUR", "Lidgeld 2027 Zoë", datetime.datetime(2019, 5, 2)],
    rows[2],
    ["L-0004", "Ann Peeters", "Dorpsplein 3", "2000 Antwerpen", "BE", "",
     "BE43068999999501", "GEBABEBB", 45, "RCRU", "Lidgeld 2027", datetime.datetime(2022, 1, 15)],
    ["L-0005", "Marc De Smet", "Stationsstraat 7", "3000 Leuven", "BE", "",
     "BE68539007547034", "GKCCBEBB", 45, "FRST", "Lidgeld 2027", datetime.datetime(2021, 3, 10)],
    ["L-0006", "Lies Janssens", "Markt 1", "8000 Brugge", "BE", "",
     "BE71096123456769", "GKCCBEBB", 30.5, "RCUR", "Lidgeld 2027 jeugd", datetime.datetime(2023, 6, 1)],
]
write_list("debiteuren-fouten.xlsx", faulty)
