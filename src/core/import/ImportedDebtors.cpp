/*
 * Replaces the list and its findings together, and finds a log line's row by comparing whole
 * texts.
 */
#include "core/import/ImportedDebtors.h"

#include <algorithm>

qint32 ImportedDebtors::rowOfLine(const QString& line) const
{
    // Of equal lines, the first finding's row is given.
    const auto found = std::find_if(m_findings.cbegin(), m_findings.cend(),
        [&line](const RowFinding& finding) { return finding.line == line; });
    return found == m_findings.cend() ? 0 : found->row;
}

void ImportedDebtors::replaceList(DebtorList&& list, qint32 firstRow, QList<RowFinding> findings)
{
    m_list = std::move(list);
    m_firstRow = firstRow;
    m_findings = std::move(findings);
}
