#include "support/DebtorRecords.h"

#include "core/document/MessageVersion.h"

TAppSettings debtorLayout(qint32 firstRow)
{
    TAppSettings s;
    s.ExcelTabSheet = 1;
    s.ExcelFirstRow = firstRow;
    s.ExcelColumnKlantID = 1;
    s.ExcelColumnNaam = 2;
    s.ExcelColumnAdres1 = 3;
    s.ExcelColumnAdres2 = 4;
    s.ExcelColumnLand = 5;
    s.ExcelColumnDOM80 = 6;
    s.ExcelColumnIBAN = 7;
    s.ExcelColumnBIC = 8;
    s.ExcelColumnBedrag = 9;
    s.ExcelColumnType = 10;
    s.ExcelColumnBetaalRef = 11;
    s.ExcelColumnDatumHandtekening = 12;
    s.XMLVersie = messageVersionName(MessageVersion::Pain00800102);
    return s;
}

QString debtorFieldText(const DebtorTable& q, DebtorTable::Field field)
{
    if (q.isNull(field))
        return QStringLiteral("<null>");
    if (field == DebtorTable::Bedrag || field == DebtorTable::Handtekening)
        return QString::number(field == DebtorTable::Bedrag ? q.real(field) : q.dateTime(field), 'g', 17);
    return q.text(field);
}

QList<QStringList> debtorRecords(DebtorTable& q)
{
    QList<QStringList> result;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList fields;
        for (int f = 0; f < DebtorTable::FieldCount; ++f)
            fields << debtorFieldText(q, DebtorTable::Field(f));
        result << fields;
    }
    return result;
}
