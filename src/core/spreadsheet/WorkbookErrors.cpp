#include "core/spreadsheet/WorkbookErrors.h"

#include "core/spreadsheet/WorkbookFormats.h"

// Every message is filled in one pass (multi-argument arg), so a "%" in a path stays as it is.

QString excerpt(const QString& text)
{
    constexpr qsizetype longest = 100;
    return text.size() <= longest ? text : text.first(longest) + u'…';
}

QString cellName(qint32 row, qint32 column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name + QString::number(row);
}

ZelvoraError workbookCannotBeOpened(const QString& path, const QString& reason)
{
    return ZelvoraError(QStringLiteral("Kan de werkmap \"%1\" niet openen: %2").arg(path, reason));
}

ZelvoraError notAWorkbook(const QString& path)
{
    return ZelvoraError(
        QStringLiteral("\"%1\" is geen werkmap in %2formaat").arg(path, readableExtensionsInWords(u"-")));
}

ZelvoraError damagedWorkbook(const QString& path, const QString& reason)
{
    return ZelvoraError(QStringLiteral("De werkmap \"%1\" is beschadigd: %2").arg(path, reason));
}

ZelvoraError damagedPart(const QString& path, const QString& part, const QString& reason)
{
    return damagedWorkbook(path, QStringLiteral("%1: %2").arg(excerpt(part), reason));
}

ZelvoraError tooManyListedNames(const QString& path, const QString& part)
{
    // maxListedLength counts UTF-16 code units of two bytes.
    return damagedPart(path, part, QStringLiteral("meer dan %1 MB aan namen").arg(2 * maxListedLength >> 20));
}

ZelvoraError encryptedWorkbook(const QString& path)
{
    return ZelvoraError(QStringLiteral("De werkmap \"%1\" is met een wachtwoord beveiligd; bewaar ze zonder "
                                       "wachtwoord en probeer opnieuw")
                            .arg(path));
}

ZelvoraError workbookFormatTooOld(const QString& path)
{
    return ZelvoraError(QStringLiteral(
        "De werkmap \"%1\" heeft een formaat van voor Excel 97; bewaar ze als %2 en probeer opnieuw")
                            .arg(path, readableExtensionsInWords()));
}

ZelvoraError binaryWorkbook(const QString& path)
{
    return ZelvoraError(QStringLiteral(
        "De werkmap \"%1\" is een binaire Excel-werkmap (.xlsb); bewaar ze als %2 en probeer opnieuw")
                            .arg(path, readableExtensionsInWords()));
}

ZelvoraError noSuchSheet(const QString& path, qint32 position, qsizetype sheetCount)
{
    return ZelvoraError(QStringLiteral("De werkmap \"%1\" heeft geen blad %2: ze telt %3 bladen")
                            .arg(path, QString::number(position), QString::number(sheetCount)));
}

ZelvoraError notAWorksheet(
    const QString& path, qint32 position, const QString& sheetName, const QString& kind)
{
    return ZelvoraError(QStringLiteral("Blad %1 (\"%2\") van de werkmap \"%3\" is geen werkblad maar %4")
                            .arg(QString::number(position), excerpt(sheetName), path, kind));
}

ZelvoraError workbookTooLarge(const QString& path)
{
    return damagedWorkbook(path, QStringLiteral("meer dan %1 MB aan celgegevens").arg(maxKeptBytes >> 20));
}

void throwCellPositionOutside(const QString& path, qint32 row, qint32 column)
{
    if (row < 1 || row > maxRows)
        throw ZelvoraError(QStringLiteral("Rij %1 ligt buiten 1..%2 (werkmap \"%3\")")
                               .arg(QString::number(row), QString::number(maxRows), path));
    throw ZelvoraError(QStringLiteral("Kolom %1 ligt buiten 1..%2 (werkmap \"%3\")")
                           .arg(QString::number(column), QString::number(maxColumns), path));
}
