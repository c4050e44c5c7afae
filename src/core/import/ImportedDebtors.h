#pragma once

#include "core/debtors/DebtorList.h"

// The debtor list of the last import, which the document is made from. The import puts each list it has read
// here in place of the previous one, whole; the grid's model derives from it to show each new list.
class ImportedDebtors
{
public:
    virtual ~ImportedDebtors() = default;

    const DebtorList& list() const { return m_list; }
    virtual void replaceList(DebtorList&& list) { m_list = std::move(list); }

private:
    DebtorList m_list;
};
