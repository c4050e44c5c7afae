#include "core/import/DebtorTable.h"

#include "core/common/Windows1252.h"
#include "core/common/ZelvoraError.h"
#include "core/import/RegionalText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double msPerDay = 86'400'000;
constexpr double firstDay = -693593; // 1 January of year 1
// Beyond 2^53 milliseconds a day number no longer holds whole milliseconds.
constexpr double msLimit = 9'007'199'254'740'992.0;

enum class Kind { Text, Real, DateTime };

Kind kindOf(DebtorTable::Field field)
{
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
    static const char* const names[DebtorTable::FieldCount] = { "KlantID", "Naam", "Adres1", "Adres2",
        "Country", "DOM80", "IBAN", "BIC", "Bedrag", "Type", "BetaalRef", "Handtekening" };
    return names[field];
}

void requireKind(DebtorTable::Field field, Kind kind)
{
    if (kindOf(field) != kind)
        throw ZelvoraError(
            QStringLiteral("Veld %1 is van een andere soort.").arg(QLatin1String(nameOf(field))));
}

}

int DebtorTable::fieldSize(Field field)
{
    static const int sizes[FieldCount] = { 35, 50, 50, 50, 20, 20, 34, 20, 0, 20, 50, 0 };
    return sizes[field];
}

DebtorTable::DebtorTable(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DebtorTable::Reset()
{
    beginResetModel();
    m_rows.clear();
    m_begun = false;
    endResetModel();
    m_eof = true;
    setCurrent(-1);
}

void DebtorTable::Append()
{
    settleBegunRecord();
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.emplace_back();
    m_begun = true;
    endInsertRows();
    m_eof = false;
    setCurrent(row);
}

void DebtorTable::AssignText(Field field, const QString& value)
{
    requireKind(field, Kind::Text);
    QByteArray bytes = toWindows1252(value);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    bytes.truncate(fieldSize(field));
    assign(field, bytes);
}

void DebtorTable::AssignReal(Field field, double value)
{
    requireKind(field, Kind::Real);
    assign(field, value);
}

void DebtorTable::AssignDateTime(Field field, double days)
{
    requireKind(field, Kind::DateTime);
    // Rounded to the millisecond away from day zero, as the time of day counts; any moment of the first day
    // (down to -693593.99999...) is kept.
    const double ms = std::round(days * msPerDay);
    if (!(ms > (firstDay - 1) * msPerDay) || !(std::abs(ms) <= msLimit))
        throw ZelvoraError(QStringLiteral("%1 is geen geldige datum.").arg(days));
    assign(field, ms / msPerDay);
}

void DebtorTable::Post() { m_begun = false; }

void DebtorTable::First()
{
    settleBegunRecord();
    m_eof = m_rows.empty();
    setCurrent(m_rows.empty() ? -1 : 0);
}

bool DebtorTable::Eof() const { return m_eof; }

void DebtorTable::Next()
{
    if (m_eof)
        return;
    if (m_current + 1 < int(m_rows.size()))
        setCurrent(m_current + 1);
    else
        m_eof = true;
}

QString DebtorTable::text(Field field) const
{
    requireKind(field, Kind::Text);
    const Value* value = currentField(field);
    return value && std::holds_alternative<QByteArray>(*value) ? fromWindows1252(std::get<QByteArray>(*value))
                                                               : QString();
}

double DebtorTable::real(Field field) const
{
    requireKind(field, Kind::Real);
    const Value* value = currentField(field);
    return value && std::holds_alternative<double>(*value) ? std::get<double>(*value) : 0.0;
}

double DebtorTable::dateTime(Field field) const
{
    requireKind(field, Kind::DateTime);
    const Value* value = currentField(field);
    return value && std::holds_alternative<double>(*value) ? std::get<double>(*value) : 0.0;
}

bool DebtorTable::isNull(Field field) const
{
    const Value* value = currentField(field);
    return !value || std::holds_alternative<std::monostate>(*value);
}

int DebtorTable::recordCount() const { return int(m_rows.size()) - (m_begun ? 1 : 0); }

int DebtorTable::currentRecord() const { return m_current; }

int DebtorTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DebtorTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FieldCount; }

QVariant DebtorTable::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto field = Field(index.column());
    const Value& value = m_rows[size_t(index.row())][field];
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return fromWindows1252(*bytes);
    if (const auto* number = std::get_if<double>(&value))
        return kindOf(field) == Kind::Real ? generalNumberText(*number) : dateTimeText(*number);
    return {};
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

void DebtorTable::assign(Field field, Value value)
{
    if (!m_begun)
        throw ZelvoraError(QStringLiteral("Er is geen record in aanmaak."));
    m_rows.back()[field] = std::move(value);
    // The grid shows the begun record, so it learns of every assignment.
    const QModelIndex cell = index(int(m_rows.size()) - 1, field);
    emit dataChanged(cell, cell, { Qt::DisplayRole });
}

const DebtorTable::Value* DebtorTable::currentField(Field field) const
{
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return nullptr;
    return &m_rows[size_t(m_current)][field];
}

void DebtorTable::settleBegunRecord()
{
    if (!m_begun)
        return;
    m_begun = false;
    const Record& record = m_rows.back();
    const bool assigned = std::any_of(record.begin(), record.end(),
        [](const Value& v) { return !std::holds_alternative<std::monostate>(v); });
    if (assigned)
        return;
    const int row = int(m_rows.size()) - 1;
    beginRemoveRows({}, row, row);
    m_rows.pop_back();
    endRemoveRows();
}

void DebtorTable::setCurrent(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    emit currentRecordChanged(row);
}
