#pragma once

#include "core/debtors/DebtorList.h"

#include <QList>
#include <QString>

// A line of the analysis log about one row of the worksheet ("Lijn N: ..."), as the checks found it: a fault,
// which keeps the list from giving a document, or a warning.
struct RowFinding
{
    qint32 row;
    QString line;
    bool fault;
    bool operator==(const RowFinding&) const = default;
};

// The debtor list of the last import, which the document is made from, with where it stands in its worksheet
// and what the checks found in its rows. The import puts each list it has read here in place of the previous
// one, whole; the grid's model derives from it to show each new list.
class ImportedDebtors
{
public:
    virtual ~ImportedDebtors() = default;

    const DebtorList& list() const { return m_list; }
    // The worksheet row of the list's first record; each next record stands on the next row.
    qint32 firstRow() const { return m_firstRow; }
    // The lines of the log about the list's rows, in the log's order.
    const QList<RowFinding>& findings() const { return m_findings; }
    // The row a line of the log is about: that of the finding it is; 0 for any other line.
    qint32 rowOfLine(const QString& line) const;

    virtual void replaceList(DebtorList&& list, qint32 firstRow = 1, QList<RowFinding> findings = {});

private:
    DebtorList m_list;
    qint32 m_firstRow = 1;
    QList<RowFinding> m_findings;
};
