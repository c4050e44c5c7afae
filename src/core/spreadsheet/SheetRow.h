#pragma once

#include "core/spreadsheet/CellValue.h"

#include <QByteArrayView>

#include <string>
#include <string_view>
#include <vector>

class SharedStrings;

// The cells of one sheet row that hold something, by column, as a reader hands a row on.
class SheetRow
{
public:
    // path: the workbook's file, named in the messages; sharedStrings: the workbook's table, which
    // setSharedString refers to (null when it has none).
    SheetRow(QString path, const SharedStrings* sharedStrings);

    // A value that holds something; a later value for the same column replaces an earlier one.
    void set(qint32 column, const CellValue& value);
    // The shared string at index, which the caller has found in the table.
    void setSharedString(qint32 column, qsizetype index);
    // A text of plain ASCII, kept as its bytes.
    void setAsciiText(qint32 column, std::string_view ascii);
    // Empties the row for the next, keeping its memory.
    void clear();

    // As Worksheet::readCell gives the cell at column of this row; throws ZelvoraError for a column outside
    // 1..16384.
    void readCell(qint32 row, qint32 column, CellValue& value) const;
    // The text of the cell at column as bytes, when it is a shared string kept as ASCII or a text set as
    // such: most texts of a list come to the debtor list that way without being widened and narrowed again.
    // False for any other cell, which readCell gives. Throws as readCell does.
    bool readAsciiText(qint32 row, qint32 column, QByteArrayView& text) const;

private:
    struct Cell
    {
        CellValue value;
        qsizetype sharedString = -1; // the index when the cell holds a shared string
        qsizetype asciiBegin = -1; // where its text begins in m_asciiTexts when it is set as ASCII
        qsizetype asciiSize = 0;
    };
    Cell& cellAt(qint32 column);
    // The cell held for column (1..16384), null when none is.
    const Cell* cellOf(qint32 column) const;
    QByteArrayView asciiTextOf(const Cell& cell) const
    {
        return QByteArrayView(m_asciiTexts.data() + cell.asciiBegin, cell.asciiSize);
    }

    QString m_path;
    const SharedStrings* m_sharedStrings;
    std::vector<Cell> m_cells; // in the order their columns first came
    std::vector<qint32> m_columns; // of each cell in m_cells
    std::vector<qint32> m_cellOf; // by column - 1: the place in m_cells plus one, 0 for none
    std::string m_asciiTexts; // the texts set as ASCII, one after another
    qsizetype m_used = 0; // cells of m_cells that belong to this row
};

// Receives the rows of a sheet that hold a cell, in ascending order, each once.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // Returns whether further rows are wanted.
    virtual bool row(qint32 number, const SheetRow& cells) = 0;
    // A row read after the sink wanted no more, told so that it can show how far the sheet is read.
    virtual void rowPassedOver(qint32 number) = 0;
    // Whether the cells of column (1..16384) are read at all: a reader need not keep the others, and a row
    // may then come without a cell.
    virtual bool takesColumn(qint32 column) const = 0;
    // Forget the rows handed on so far: all come again, from the first.
    virtual void restart() = 0;
};

// The columns a sink reads, asked once: a reader looks at them for every cell.
class ColumnsTaken
{
public:
    explicit ColumnsTaken(const RowSink& sink);
    bool contains(qint32 column) const
    {
        return column >= 1 && size_t(column) < m_taken.size() && m_taken[size_t(column)];
    }
    // The first column taken from column on; past maxColumns when none is.
    qint32 next(qint32 column) const;

private:
    std::vector<bool> m_taken; // by column
    std::vector<qint32> m_columns; // the columns taken, ascending
};
