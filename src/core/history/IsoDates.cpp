/*
 * Converts between QDate and fixed-width ISO text, with each digit at a known place; write() adds
 * no terminating null.
 */
#include "core/history/IsoDates.h"

namespace {

void writeDigits(int number, int count, char* out)
{
    // Fills from the right, so 7 in two digits gives 07.
    for (int at = count - 1; at >= 0; --at, number /= 10)
        out[at] = char('0' + number % 10);
}

// The number of the count digits at text's start; -1 when one is not a digit.
int readDigits(QByteArrayView text, int count)
{
    int number = 0;
    for (int at = 0; at < count; ++at) {
        const char digit = text[at];
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

}

void IsoDates::write(QDate date, char* out)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    writeDigits(year, 4, out);
    out[4] = '-';
    writeDigits(month, 2, out + 5);
    out[7] = '-';
    writeDigits(day, 2, out + 8);
}

QByteArray IsoDates::text(QDate date)
{
    if (!date.isValid())
        return {};
    QByteArray text(length, Qt::Uninitialized);
    write(date, text.data());
    return text;
}

QDate IsoDates::read(QByteArrayView text)
{
    // The length is tested first, which keeps the fixed positions below within the text. What
    // follows the tenth character is ignored.
    if (text.size() < length || text[4] != '-' || text[7] != '-')
        return {};
    const int year = readDigits(text, 4);
    const int month = readDigits(text.sliced(5), 2);
    const int day = readDigits(text.sliced(8), 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    // Digits that make no real date, such as month 13, give an invalid QDate.
    return QDate(year, month, day);
}
