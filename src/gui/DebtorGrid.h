#pragma once

#include "gui/DebtorTableModel.h"

#include <QHeaderView>
#include <QTableView>

class FormScale;

// The read-only grid over the debtor list. Its left column gives each record's worksheet row ("Lijn") and
// marks the list's current record; a row with a fault or a warning is tinted and marked with an icon there,
// its lines of the log as tooltip. The user may resize and move columns for as long as the program runs.
class DebtorGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DebtorGrid(DebtorTableModel& debtors, QWidget* parent = nullptr);

    // Makes row the current one (keeping the column), or none for -1.
    void showRecord(int row);

    // The drawn widths scaled for the grid's font; a column without a drawn width fits its title and what
    // it usually holds. Call once the grid has its window's font.
    void applyColumnWidths(const FormScale& scale);

    // The tint of a row with that finding in palette: the palette's base blended towards red or amber, so
    // that the palette's text stays readable on it, light or dark.
    static QColor findingColour(const QPalette& palette, DebtorTableModel::Finding finding);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_corner = nullptr; // the button above the rows' headers, which carries their title
};

// The horizontal header: the column titles, the one under the mouse lit up.
class ColumnTitles : public QHeaderView
{
    Q_OBJECT
public:
    explicit ColumnTitles(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    void setHovered(int logicalIndex);

    int m_hovered = -1;
};

// The vertical header: each row's worksheet row, the icon of what the checks found in it, and a triangle at
// the current one; as wide as the last row's number takes.
class RecordIndicator : public QHeaderView
{
    Q_OBJECT
public:
    // The title above the rows' numbers.
    static const QString title;

    explicit RecordIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int iconSize() const;

    QIcon m_faultIcon;
    QIcon m_warningIcon;
};
