#include "support/DebtorRecords.h"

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

QString debtorFieldText(const DebtorRecord& record, Debtor::Field field)
{
    if (record.isNull(field))
        return QStringLiteral("<null>");
    if (field == Debtor::Bedrag || field == Debtor::Handtekening)
        return QString::number(
            field == Debtor::Bedrag ? record.real(field) : record.dateTime(field), 'g', 17);
    return record.text(field);
}

QList<QStringList> debtorRecords(const DebtorList& debtors)
{
    QList<QStringList> result;
    for (int row = 0; row < debtors.rowCount(); ++row) {
        QStringList fields;
        for (int field = 0; field < Debtor::FieldCount; ++field)
            fields << debtorFieldText(debtors.record(row), Debtor::Field(field));
        result << fields;
    }
    return result;
}

QList<QStringList> debtorRecords(const ImportedDebtors& debtors) { return debtorRecords(debtors.list()); }
