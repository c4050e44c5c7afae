/*
 * Puts texts in the store and their references in a list whose order gives each text its index;
 * both ways of adding share one size check.
 */
#include "core/import/SharedStrings.h"

#include "core/import/WorkbookErrors.h"

SharedStrings::SharedStrings(QString path)
    : m_path(std::move(path))
{
}

void SharedStrings::add(QStringView text) { added(m_texts.add(text)); }

void SharedStrings::addAscii(std::string_view ascii) { added(m_texts.addAscii(ascii)); }

void SharedStrings::added(quint64 reference)
{
    m_references.push_back(reference);
    // Checked after storing, so the total can already be past the limit when this throws.
    if (bytes() > maxKeptBytes)
        throw workbookTooLarge(m_path);
}
