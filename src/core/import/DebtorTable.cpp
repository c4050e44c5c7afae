/*
 * Fills, walks and shows a list of records as a Qt table model. A record is written into m_begun,
 * where fixed places let its fields be assigned in any order; Post then packs its texts into
 * m_texts and adds it to m_records. The rows held and the rows views know of (m_announcedRows) are
 * counted apart, because during a batch they differ until announce brings them together. Field
 * reads go through the current row, which Append moves as well as First and Next.
 */
#include "core/import/DebtorTable.h"

#include "core/common/Windows1252.h"
#include "core/common/ZelvoraError.h"
#include "core/import/RegionalText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double msPerDay = 86'400'000;
constexpr double firstDay = -693593; // 1 January of year 1
// Beyond 2^53 milliseconds a day number no longer holds whole milliseconds.
constexpr double msLimit = 9'007'199'254'740'992.0;

enum class Kind { Text, Real, DateTime };

Kind kindOf(DebtorTable::Field field)
{
    // A field not listed here counts as text, so it also needs a size in textSizes; the listed
    // ones have size 0 there.
    switch (field) {
    case DebtorTable::Bedrag:
        return Kind::Real;
    case DebtorTable::Handtekening:
        return Kind::DateTime;
    default:
        return Kind::Text;
    }
}

const char* nameOf(DebtorTable::Field field)
{
    // Indexed by the enum's value, so the order must follow that of Field.
    static const char* const names[DebtorTable::FieldCount] = { "KlantID", "Naam", "Adres1", "Adres2",
        "Country", "DOM80", "IBAN", "BIC", "Bedrag", "Type", "BetaalRef", "Handtekening" };
    return names[field];
}

[[noreturn]] void throwOtherKind(DebtorTable::Field field)
{
    throw ZelvoraError(QStringLiteral("Veld %1 is van een andere soort.").arg(QLatin1String(nameOf(field))));
}

// Inline, with the message built out of line: every field read and stored passes here.
inline void requireKind(DebtorTable::Field field, Kind kind)
{
    if (kindOf(field) != kind) [[unlikely]]
        throwOtherKind(field);
}

// The twelve fields fit the 16 bits of Record::assigned; Handtekening, value 11, has bit 0x800.
quint16 bitOf(DebtorTable::Field field) { return quint16(1u << field); }

}

int DebtorTable::fieldSize(Field field) { return textSizes[field]; }

DebtorTable::DebtorTable(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DebtorTable::Reset()
{
    // The records point into m_texts, so both are emptied within the same model reset. It is
    // announced at once, even during a batch.
    beginResetModel();
    m_records = {};
    m_recordCount = 0;
    m_begun.reset();
    m_texts = {};
    m_announcedRows = 0;
    m_changedFrom = -1;
    endResetModel();
    m_eof = true;
    // After endResetModel, so that whoever hears of the lost current record finds the table
    // already empty.
    setCurrent(-1);
}

void DebtorTable::Append()
{
    // This must come before the row is worked out: it may drop an empty begun record, whose row
    // number the new one then takes.
    settleBegunRecord();
    const int row = rowsHeld();
    if (!batching())
        beginInsertRows({}, row, row);
    m_begun = BegunRecord {};
    if (!batching()) {
        // rowCount answers with m_announcedRows, so it has to include the new row before
        // endInsertRows lets views ask.
        m_announcedRows = row + 1;
        endInsertRows();
    } else if (row < m_announcedRows && (m_changedFrom < 0 || row < m_changedFrom)) {
        m_changedFrom = row; // a dropped record's row holds a new one
    }
    m_eof = false;
    setCurrent(row);
}

void DebtorTable::AssignText(Field field, const QString& value)
{
    requireKind(field, Kind::Text);
    BegunRecord& record = begun();
    // Each field writes within its own place: KlantID at 0, Naam at 35, Adres1 at 85. Assigning a
    // field again overwrites its old bytes without touching its neighbours.
    char* stored = record.texts.data() + begunOffsets[field];
    textAssigned(field, stored, toWindows1252Into(value, stored, textSizes[field]));
}

void DebtorTable::AssignAsciiText(Field field, QByteArrayView ascii)
{
    requireKind(field, Kind::Text);
    char* stored = begun().texts.data() + begunOffsets[field];
    const qsizetype length = std::min(ascii.size(), qsizetype(textSizes[field]));
    std::memcpy(stored, ascii.data(), size_t(length));
    textAssigned(field, stored, length);
}

void DebtorTable::textAssigned(Field field, const char* stored, qsizetype length)
{
    // Bytes past the recorded length stay in place but are not read: "AB", a NUL and "CD" get
    // length 2. An empty text gets length 0 yet still counts as assigned, so isNull tells it from
    // a field never set.
    if (const void* nul = std::memchr(stored, '\0', size_t(length)))
        length = static_cast<const char*>(nul) - stored;
    m_begun->fields.lengths[field] = quint8(length);
    assigned(field);
}

void DebtorTable::AssignReal(Field field, double value)
{
    requireKind(field, Kind::Real);
    begun().fields.bedrag = value;
    assigned(field);
}

void DebtorTable::AssignDateTime(Field field, double days)
{
    requireKind(field, Kind::DateTime);
    BegunRecord& record = begun();
    // Rounded to the millisecond away from day zero, as the time of day counts; any moment of the first day
    // (down to -693593.99999...) is kept.
    const double ms = std::round(days * msPerDay);
    // Written as negated comparisons so that NaN, for which each comparison is false, is refused
    // too. Infinity passes the first test and fails the second. A refused value leaves the field
    // as it was.
    if (!(ms > (firstDay - 1) * msPerDay) || !(std::abs(ms) <= msLimit))
        throw ZelvoraError(QStringLiteral("%1 is geen geldige datum.").arg(days));
    record.fields.handtekening = ms / msPerDay;
    assigned(field);
}

void DebtorTable::Post()
{
    if (!m_begun)
        return;
    Record record = m_begun->fields;
    // The copy must point at the packed texts before it is stored, since the places in m_begun are
    // given up below.
    record.texts = keepTexts(*m_begun);
    m_records.push_back(record);
    ++m_recordCount;
    // Views need no signal: the count rises by one as the begun record goes, so rowsHeld and the
    // row number stay the same.
    m_begun.reset();
}

void DebtorTable::takeRecords(DebtorTable& source)
{
    Reset();
    const int rows = source.rowsHeld();
    if (rows > 0)
        beginInsertRows({}, 0, rows - 1);
    // The records and the texts they point into have to change hands together. The source receives
    // the emptied members of this table.
    std::swap(m_records, source.m_records);
    std::swap(m_recordCount, source.m_recordCount);
    std::swap(m_begun, source.m_begun);
    std::swap(m_texts, source.m_texts);
    m_announcedRows = rows;
    if (rows > 0)
        endInsertRows();
    // Read before source.Reset, which sets the source's end flag and clears its current row.
    m_eof = source.m_eof;
    setCurrent(source.m_current);
    source.Reset();
}

void DebtorTable::First()
{
    settleBegunRecord();
    m_eof = m_records.empty();
    setCurrent(m_records.empty() ? -1 : 0);
}

bool DebtorTable::Eof() const { return m_eof; }

void DebtorTable::Next()
{
    if (m_eof)
        return;
    if (m_current + 1 < rowsHeld())
        setCurrent(m_current + 1);
    else
        m_eof = true;
}

QString DebtorTable::text(Field field) const { return fromWindows1252(bytes(field)); }

QByteArrayView DebtorTable::bytes(Field field) const
{
    requireKind(field, Kind::Text);
    return textOf(m_current, field);
}

std::array<QByteArrayView, DebtorTable::FieldCount> DebtorTable::allBytes() const
{
    return textsOf(m_current);
}

double DebtorTable::real(Field field) const
{
    requireKind(field, Kind::Real);
    const Record* record = recordAt(m_current);
    // The assigned bit decides, not the number: a field set to 0 reads the same as a null one and
    // only isNull tells them apart.
    return record && (record->assigned & bitOf(field)) ? record->bedrag : 0.0;
}

double DebtorTable::dateTime(Field field) const
{
    requireKind(field, Kind::DateTime);
    const Record* record = recordAt(m_current);
    return record && (record->assigned & bitOf(field)) ? record->handtekening : 0.0;
}

bool DebtorTable::isNull(Field field) const
{
    const Record* record = recordAt(m_current);
    return !record || !(record->assigned & bitOf(field));
}

int DebtorTable::recordCount() const { return m_recordCount; }

int DebtorTable::currentRecord() const { return m_current; }

DebtorTable::Batch::Batch(DebtorTable& table)
    : m_table(table)
{
    ++m_table.m_batchDepth;
}

DebtorTable::Batch::~Batch()
{
    // Batches may nest; only the end of the outermost one speaks to views.
    if (--m_table.m_batchDepth == 0)
        m_table.announce();
}

void DebtorTable::announce()
{
    const int rows = rowsHeld();
    const int kept = std::min(rows, m_announcedRows);
    // Changes are told for rows views already know, before new rows are added. With 5 rows
    // announced, 9 held and the first change in row 3, rows 3 to 4 are reported changed and rows 5
    // to 8 inserted.
    if (m_changedFrom >= 0 && m_changedFrom < kept)
        emit dataChanged(index(m_changedFrom, 0), index(kept - 1, FieldCount - 1), { Qt::DisplayRole });
    m_changedFrom = -1;
    if (rows < m_announcedRows) {
        beginRemoveRows({}, rows, m_announcedRows - 1);
        m_announcedRows = rows;
        endRemoveRows();
    } else if (rows > m_announcedRows) {
        beginInsertRows({}, m_announcedRows, rows - 1);
        m_announcedRows = rows;
        endInsertRows();
    }
    // Only the end result counts: a cursor that went from 3 to 7 and back to 3 during the batch
    // gives no signal.
    if (m_current != m_announcedCurrent) {
        m_announcedCurrent = m_current;
        emit currentRecordChanged(m_current);
    }
}

int DebtorTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_announcedRows; }

int DebtorTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FieldCount; }

QVariant DebtorTable::data(const QModelIndex& index, int role) const
{
    // checkIndex measures against rowCount, so a row not yet announced shows nothing even though
    // it is held.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return shownValue(index.row(), Field(index.column()));
}

QVariant DebtorTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= FieldCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == Country ? QStringLiteral("Land") : QString::fromLatin1(nameOf(Field(section)));
}

Qt::ItemFlags DebtorTable::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int DebtorTable::rowsHeld() const { return m_recordCount + (m_begun ? 1 : 0); }

const DebtorTable::Record* DebtorTable::recordAt(int row) const
{
    if (row < 0 || row >= rowsHeld())
        return nullptr;
    // The begun record takes the row after the committed ones. The pointer is for immediate use:
    // adding a record can move m_records, and Post empties m_begun.
    return row < m_recordCount ? &m_records[size_t(row)] : &m_begun->fields;
}

QByteArrayView DebtorTable::textOf(int row, Field field) const
{
    const Record* record = recordAt(row);
    if (!record || !(record->assigned & bitOf(field)))
        return {};
    return { textBegin(*record, field), record->lengths[field] };
}

std::array<QByteArrayView, DebtorTable::FieldCount> DebtorTable::textsOf(int row) const
{
    std::array<QByteArrayView, FieldCount> texts;
    const Record* record = recordAt(row);
    if (!record)
        return texts;
    // The begun record keeps each field in a place of its own, a committed one all of them one after another.
    const bool begun = m_begun && record == &m_begun->fields;
    const char* text = record->texts;
    // One running pointer finds all the places in a single pass, where calling textBegin for each
    // field would add up the lengths again every time.
    for (int field = 0; field < FieldCount; ++field) {
        const qsizetype length = record->lengths[size_t(field)];
        if (record->assigned & bitOf(Field(field)))
            texts[size_t(field)]
                = { begun ? m_begun->texts.data() + begunOffsets[size_t(field)] : text, length };
        if (!begun)
            text += length;
    }
    return texts;
}

const char* DebtorTable::textBegin(const Record& record, Field field) const
{
    if (m_begun && &record == &m_begun->fields)
        return m_begun->texts.data() + begunOffsets[field];
    const char* text = record.texts;
    // Null fields have length 0 and take no room. With a KlantID of 6 bytes and a Naam of 10,
    // Adres1 begins at byte 16.
    for (int i = 0; i < field; ++i)
        text += record.lengths[size_t(i)];
    return text;
}

QVariant DebtorTable::shownValue(int row, Field field) const
{
    const Record* record = recordAt(row);
    if (!record || !(record->assigned & bitOf(field)))
        return {};
    switch (kindOf(field)) {
    case Kind::Real:
        return generalNumberText(record->bedrag);
    case Kind::DateTime:
        return dateTimeText(record->handtekening);
    case Kind::Text:
        return fromWindows1252(textOf(row, field));
    }
    return {};
}

DebtorTable::BegunRecord& DebtorTable::begun()
{
    if (!m_begun)
        throw ZelvoraError(QStringLiteral("Er is geen record in aanmaak."));
    return *m_begun;
}

void DebtorTable::assigned(Field field)
{
    m_begun->fields.assigned |= bitOf(field);
    // The grid shows the begun record, so it learns of every assignment.
    const int row = rowsHeld() - 1;
    // A row views have not heard of needs no change signal; its insertion will show the values it
    // holds by then.
    if (row >= m_announcedRows)
        return;
    if (!batching())
        emit dataChanged(index(row, field), index(row, field), { Qt::DisplayRole });
    else if (m_changedFrom < 0 || row < m_changedFrom)
        m_changedFrom = row;
}

const char* DebtorTable::keepTexts(const BegunRecord& record)
{
    qsizetype total = 0;
    for (const quint8 length : record.fields.lengths)
        total += length;
    // Reserved as one run, since textBegin finds a field by adding lengths to a single start. The
    // loop below must therefore keep the order of the enum.
    char* kept = m_texts.at(m_texts.reserve(total));
    char* next = kept;
    for (int field = 0; field < FieldCount; ++field) {
        std::memcpy(next, record.texts.data() + begunOffsets[field], record.fields.lengths[field]);
        next += record.fields.lengths[field];
    }
    return kept;
}

void DebtorTable::settleBegunRecord()
{
    if (!m_begun)
        return;
    // A record with even one assigned field is kept, also when filling it stopped part way.
    if (m_begun->fields.assigned != 0) {
        Post();
        return;
    }
    const int row = rowsHeld() - 1;
    if (row < m_announcedRows) {
        beginRemoveRows({}, row, row);
        m_begun.reset();
        // Lowered between the begin and end calls, so that views asking after the removal get the
        // new count.
        m_announcedRows = row;
        endRemoveRows();
    } else {
        m_begun.reset();
    }
}

void DebtorTable::setCurrent(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    // During a batch m_announcedCurrent keeps the old row, which is how announce sees that the
    // cursor has moved.
    if (!batching()) {
        m_announcedCurrent = row;
        emit currentRecordChanged(row);
    }
}
