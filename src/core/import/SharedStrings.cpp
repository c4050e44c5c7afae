#include "core/import/SharedStrings.h"

#include "core/import/WorkbookErrors.h"

SharedStrings::SharedStrings(QString path)
    : m_path(std::move(path))
{
}

void SharedStrings::add(QStringView text)
{
    m_references.push_back(m_texts.add(text));
    if (bytes() > maxKeptBytes)
        throw workbookTooLarge(m_path);
}
