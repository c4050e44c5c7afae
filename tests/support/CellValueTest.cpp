#include "support/CellValueTest.h"

#include <QTest>

char* toString(const CellValue& value)
{
    static const char* const names[]
        = { "Empty", "Real", "Whole", "Currency", "Date", "Boolean", "Text", "Error" };
    const char* name = names[static_cast<int>(value.kind)];
    QByteArray text;
    switch (value.kind) {
    case CellValue::Kind::Text:
    case CellValue::Kind::Error:
        text = QByteArray(name) + "(\"" + value.text.toUtf8() + "\")";
        break;
    case CellValue::Kind::Empty:
        text = name;
        break;
    default:
        text = QByteArray(name) + '(' + QByteArray::number(value.number, 'g', 17) + ')';
        break;
    }
    return qstrdup(text.constData());
}
