#include "gui/DebtorGrid.h"

#include "core/common/DayNumber.h"
#include "core/common/RegionalText.h"
#include "gui/DebtorColumns.h"
#include "gui/DebtorTableModel.h"
#include "gui/FormLook.h"
#include "gui/Pictures.h"

#include <QAbstractButton>
#include <QHoverEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {

// What a column without a drawn width usually holds. For the IBAN: 34 characters, the most an IBAN has,
// some of them letters as in the account numbers of several countries.
QString usualContents(Debtor::Field field)
{
    switch (field) {
    case Debtor::DOM80:
        return QStringLiteral("000123456789");
    case Debtor::IBAN:
        return QStringLiteral("MT84MALT011000012345MTLCAST001S123");
    case Debtor::BIC:
        return QStringLiteral("NWBKGB2LXXX");
    case Debtor::Bedrag:
        return generalNumberText(12345.67);
    case Debtor::Handtekening:
        return dateTimeText(toDayNumber(QDate(2014, 12, 28)));
    default:
        return {};
    }
}

// Digits of a proportional font differ in width: each counts as the widest.
QString withWidestDigits(QString text, const QFontMetricsF& metrics)
{
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    for (QChar& character : text) {
        if (character.isDigit())
            character = widest;
    }
    return text;
}

QColor blend(const QColor& base, const QColor& tint, double share)
{
    return QColor::fromRgbF(float(base.redF() + (tint.redF() - base.redF()) * share),
        float(base.greenF() + (tint.greenF() - base.greenF()) * share),
        float(base.blueF() + (tint.blueF() - base.blueF()) * share));
}

// In a row's header, left of its icon and number: the room of the current record's triangle.
constexpr int triangleRoom = 9;
constexpr int textMargin = 4;

using Finding = DebtorTableModel::Finding;

Finding findingOf(const QModelIndex& index)
{
    return index.data(DebtorTableModel::FindingRole).value<Finding>();
}

// Cells of a row with findings on the row's tint, unless selected.
class FindingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const Finding finding = findingOf(index);
        if (finding != Finding::None && !(option->state & QStyle::State_Selected))
            option->backgroundBrush = DebtorGrid::findingColour(option->palette, finding);
    }
};

} // namespace

DebtorGrid::DebtorGrid(DebtorTableModel& debtors, QWidget* parent)
    : QTableView(parent)
{
    setHorizontalHeader(new ColumnTitles(this));
    setVerticalHeader(new RecordIndicator(this));
    setItemDelegate(new FindingDelegate(this));
    setModel(&debtors);
    // The corner button above the rows' headers is the view's own; it is drawn here with their title.
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    connect(&debtors, &DebtorTableModel::currentRecordChanged, this, &DebtorGrid::showRecord);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, verticalHeader()->viewport(),
        qOverload<>(&QWidget::update));
}

void DebtorGrid::showRecord(int row)
{
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(row, column));
}

void DebtorGrid::applyColumnWidths(const FormScale& scale)
{
    // The margins the style keeps on either side of a cell's text, and the grid line.
    const int cellMargins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const QFontMetricsF metrics(font());
    for (int column = 0; column < Debtor::FieldCount; ++column) {
        if (const int drawn = debtorColumns[size_t(column)].drawnWidth; drawn > 0) {
            setColumnWidth(column, scale.horizontal(drawn));
            continue;
        }
        const QString usual = withWidestDigits(usualContents(Debtor::Field(column)), metrics);
        const int text = int(std::ceil(metrics.horizontalAdvance(usual)));
        setColumnWidth(column, std::max(text + cellMargins, horizontalHeader()->sectionSizeHint(column)));
    }
}

QColor DebtorGrid::findingColour(const QPalette& palette, DebtorTableModel::Finding finding)
{
    const QColor base = palette.color(QPalette::Base);
    switch (finding) {
    case Finding::Fault:
        return blend(base, QColor(0xe0, 0x30, 0x30), 0.35);
    case Finding::Warning:
        return blend(base, QColor(0xf0, 0xb0, 0x00), 0.35);
    case Finding::None:
        break;
    }
    return base;
}

bool DebtorGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_corner || event->type() != QEvent::Paint)
        return QTableView::eventFilter(watched, event);
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    option.state |= QStyle::State_Raised;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Vertical;
    option.text = RecordIndicator::title;
    option.textAlignment = Qt::AlignCenter;
    option.rect = m_corner->rect();
    QPainter painter(m_corner);
    m_corner->style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
    return true;
}

ColumnTitles::ColumnTitles(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Hover events tell which title is under the mouse; clickable titles would select whole columns.
    setAttribute(Qt::WA_Hover);
}

bool ColumnTitles::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHovered(logicalIndexAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
    case QEvent::Hide:
        setHovered(-1);
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

void ColumnTitles::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (logicalIndex != m_hovered)
        return;
    option->state |= QStyle::State_MouseOver;
    // Not every style draws a title under the mouse apart: a face tinted towards the selection colour.
    option->palette.setColor(QPalette::Button,
        blend(option->palette.color(QPalette::Button), option->palette.color(QPalette::Highlight), 0.25));
}

void ColumnTitles::setHovered(int logicalIndex)
{
    if (logicalIndex == m_hovered)
        return;
    const int left = m_hovered;
    m_hovered = logicalIndex;
    if (left >= 0)
        updateSection(left);
    if (m_hovered >= 0)
        updateSection(m_hovered);
}

const QString RecordIndicator::title = QStringLiteral("Lijn");

RecordIndicator::RecordIndicator(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
    , m_faultIcon(faultPicture())
    , m_warningIcon(warningPicture())
{
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(fontMetrics().height() + 4);
}

int RecordIndicator::iconSize() const { return std::min(fontMetrics().height(), defaultSectionSize() - 2); }

QSize RecordIndicator::sizeHint() const
{
    // The rows go down the sheet: the last has the longest number.
    const QFontMetricsF metrics(font());
    // No model while the grid is taken apart.
    const int rows = model() ? model()->rowCount() : 0;
    const QString last = rows > 0 ? model()->headerData(rows - 1, orientation()).toString() : QString();
    const int number = int(std::ceil(metrics.horizontalAdvance(withWidestDigits(last, metrics))));
    const int numbers = triangleRoom + iconSize() + textMargin + number + textMargin;
    const int caption = int(std::ceil(metrics.horizontalAdvance(title))) + 2 * textMargin;
    return { std::max(numbers, caption), defaultSectionSize() };
}

void RecordIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    const QRectF box(rect);
    const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
    if (view && view->currentIndex().isValid() && view->currentIndex().row() == logicalIndex) {
        const QPointF c(box.left() + triangleRoom / 2.0, box.center().y());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().text());
        painter->drawPolygon(QPolygonF({ c + QPointF(-2.5, -4), c + QPointF(2.5, 0), c + QPointF(-2.5, 4) }));
    }
    const auto finding = model()
                             ->headerData(logicalIndex, orientation(), DebtorTableModel::FindingRole)
                             .value<DebtorTableModel::Finding>();
    if (finding != DebtorTableModel::Finding::None) {
        const int size = iconSize();
        const QRect icon(rect.left() + triangleRoom, rect.top() + (rect.height() - size) / 2, size, size);
        (finding == DebtorTableModel::Finding::Fault ? m_faultIcon : m_warningIcon).paint(painter, icon);
    }
    painter->setPen(palette().buttonText().color());
    painter->drawText(rect.adjusted(0, 0, -textMargin, 0), Qt::AlignRight | Qt::AlignVCenter,
        model()->headerData(logicalIndex, orientation()).toString());
    painter->restore();
}
