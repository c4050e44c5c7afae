#include "core/debtors/DebtorList.h"

#include "core/common/AnsiCodePage.h"
#include "core/common/ZelvoraError.h"
#include "core/sepa/Transliteration.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double msPerDay = 86'400'000;
constexpr double firstDay = -693593; // 1 January of year 1
// Beyond 2^53 milliseconds a day number no longer holds whole milliseconds.
constexpr double msLimit = 9'007'199'254'740'992.0;

[[noreturn]] void throwOtherKind(Debtor::Field field)
{
    throw ZelvoraError(
        QStringLiteral("Veld %1 is van een andere soort.").arg(QLatin1String(Debtor::describe(field).name)));
}

// Inline, with the message built out of line: every field read and stored passes here.
inline void requireKind(Debtor::Field field, Debtor::Kind kind)
{
    if (Debtor::describe(field).kind != kind) [[unlikely]]
        throwOtherKind(field);
}

}

const DebtorRecordData* DebtorRecord::assignedData(Debtor::Field field) const
{
    return m_data && (m_data->assigned & Debtor::bitOf(field)) ? m_data : nullptr;
}

QString DebtorRecord::text(Debtor::Field field) const { return fromAnsi(bytes(field)); }

QByteArrayView DebtorRecord::bytes(Debtor::Field field) const
{
    requireKind(field, Debtor::Kind::Text);
    const DebtorRecordData* data = assignedData(field);
    if (!data)
        return {};
    if (m_begunTexts)
        return { m_begunTexts + DebtorList::begunOffsets[field], data->lengths[field] };
    const char* text = data->texts;
    for (int before = 0; before < field; ++before)
        text += data->lengths[size_t(before)];
    return { text, data->lengths[field] };
}

std::array<QByteArrayView, Debtor::FieldCount> DebtorRecord::texts() const
{
    std::array<QByteArrayView, Debtor::FieldCount> texts;
    if (!m_data)
        return texts;
    // The begun record keeps each field in a place of its own, a committed one all of them one after another.
    const char* text = m_data->texts;
    for (int field = 0; field < Debtor::FieldCount; ++field) {
        const qsizetype length = m_data->lengths[size_t(field)];
        if (m_data->assigned & Debtor::bitOf(Debtor::Field(field)))
            texts[size_t(field)]
                = { m_begunTexts ? m_begunTexts + DebtorList::begunOffsets[size_t(field)] : text, length };
        if (!m_begunTexts)
            text += length;
    }
    return texts;
}

double DebtorRecord::real(Debtor::Field field) const
{
    requireKind(field, Debtor::Kind::Real);
    const DebtorRecordData* data = assignedData(field);
    return data ? data->bedrag : 0.0;
}

double DebtorRecord::dateTime(Debtor::Field field) const
{
    requireKind(field, Debtor::Kind::DateTime);
    const DebtorRecordData* data = assignedData(field);
    return data ? data->handtekening : 0.0;
}

bool DebtorRecord::isNull(Debtor::Field field) const { return !assignedData(field); }

void DebtorList::reset() { *this = {}; }

void DebtorList::append()
{
    settleBegunRecord();
    m_begun = BegunRecord {};
}

bool DebtorList::assignText(Debtor::Field field, const QString& value)
{
    requireKind(field, Debtor::Kind::Text);
    BegunRecord& record = begun();
    char* stored = record.texts.data() + begunOffsets[field];
    bool cut = false;
    const QString& spelled = holdsAnsi(value) ? value : ansiSpelling(value);
    textAssigned(field, stored, toAnsiInto(spelled, stored, fieldSize(field), &cut));
    return cut;
}

bool DebtorList::assignAsciiText(Debtor::Field field, QByteArrayView ascii)
{
    requireKind(field, Debtor::Kind::Text);
    char* stored = begun().texts.data() + begunOffsets[field];
    const qsizetype length = std::min(ascii.size(), qsizetype(fieldSize(field)));
    std::memcpy(stored, ascii.data(), size_t(length));
    textAssigned(field, stored, length);
    return length < ascii.size();
}

void DebtorList::textAssigned(Debtor::Field field, const char* stored, qsizetype length)
{
    if (const void* nul = std::memchr(stored, '\0', size_t(length)))
        length = static_cast<const char*>(nul) - stored;
    m_begun->data.lengths[field] = quint8(length);
    assigned(field);
}

void DebtorList::assignReal(Debtor::Field field, double value)
{
    requireKind(field, Debtor::Kind::Real);
    begun().data.bedrag = value;
    assigned(field);
}

void DebtorList::assignDateTime(Debtor::Field field, double days)
{
    requireKind(field, Debtor::Kind::DateTime);
    BegunRecord& record = begun();
    // Rounded to the millisecond away from day zero, as the time of day counts; any moment of the first day
    // (down to -693593.99999...) is kept.
    const double ms = std::round(days * msPerDay);
    if (!(ms > (firstDay - 1) * msPerDay) || !(std::abs(ms) <= msLimit))
        throw ZelvoraError(QStringLiteral("%1 is geen geldige datum.").arg(days));
    record.data.handtekening = ms / msPerDay;
    assigned(field);
}

void DebtorList::post()
{
    if (!m_begun)
        return;
    DebtorRecordData record = m_begun->data;
    record.texts = keepTexts(*m_begun);
    m_records.push_back(record);
    ++m_recordCount;
    m_begun.reset();
}

DebtorRecord DebtorList::record(int row) const
{
    if (row < 0 || row >= rowCount())
        return { nullptr, nullptr };
    if (row < m_recordCount)
        return { &m_records[size_t(row)], nullptr };
    return { &m_begun->data, m_begun->texts.data() };
}

DebtorList::BegunRecord& DebtorList::begun()
{
    if (!m_begun)
        throw ZelvoraError(QStringLiteral("Er is geen record in aanmaak."));
    return *m_begun;
}

void DebtorList::assigned(Debtor::Field field) { m_begun->data.assigned |= Debtor::bitOf(field); }

const char* DebtorList::keepTexts(const BegunRecord& record)
{
    qsizetype total = 0;
    for (const quint8 length : record.data.lengths)
        total += length;
    char* kept = m_texts.at(m_texts.reserve(total));
    char* next = kept;
    for (int field = 0; field < Debtor::FieldCount; ++field) {
        std::memcpy(
            next, record.texts.data() + begunOffsets[size_t(field)], record.data.lengths[size_t(field)]);
        next += record.data.lengths[size_t(field)];
    }
    return kept;
}

void DebtorList::settleBegunRecord()
{
    if (m_begun && m_begun->data.assigned != 0)
        post();
    m_begun.reset();
}
