#include "gui/DebtorGrid.h"

#include "core/import/DebtorTable.h"
#include "gui/FormLook.h"

#include <QPainter>
#include <array>

namespace {

// Widths of the columns in field order; 0 leaves the header's default width.
constexpr std::array<int, DebtorTable::FieldCount> columnWidths { 63, 163, 139, 168, 59, 0, 0, 0, 0, 81, 200,
    0 };

} // namespace

DebtorGrid::DebtorGrid(DebtorTable& table, QWidget* parent)
    : QTableView(parent)
{
    setVerticalHeader(new RecordIndicator(this));
    setModel(&table);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(true);

    connect(&table, &DebtorTable::currentRecordChanged, this, &DebtorGrid::showRecord);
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
    for (int column = 0; column < DebtorTable::FieldCount; ++column) {
        if (columnWidths[column] > 0)
            setColumnWidth(column, scale.horizontal(columnWidths[column]));
    }
}

RecordIndicator::RecordIndicator(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(fontMetrics().height() + 4);
    setMinimumWidth(12);
    setMaximumWidth(12);
}

void RecordIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
    if (view && view->currentIndex().isValid() && view->currentIndex().row() == logicalIndex) {
        const QPointF c = QRectF(rect).center();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().text());
        painter->drawPolygon(QPolygonF({ c + QPointF(-2.5, -4), c + QPointF(2.5, 0), c + QPointF(-2.5, 4) }));
    }
    painter->restore();
}
