#include "core/document/CompiledTemplate.h"

#include <algorithm>

CompiledTemplate::CompiledTemplate(const QString& templateText, const QStringList& placeholders)
{
    struct Found
    {
        qsizetype at;
        int placeholder;
    };
    std::vector<Found> found;
    for (int i = 0; i < placeholders.size(); ++i) {
        const QString& name = placeholders[i];
        for (qsizetype at = templateText.indexOf(name); at >= 0;
             at = templateText.indexOf(name, at + name.size()))
            found.push_back({ at, i });
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });

    qsizetype from = 0;
    for (const Found& place : found) {
        m_pieces.push_back({ QStringView(templateText).sliced(from, place.at - from).toUtf8().toStdString(),
            place.placeholder });
        from = place.at + placeholders[place.placeholder].size();
    }
    m_pieces.push_back({ QStringView(templateText).sliced(from).toUtf8().toStdString(), -1 });
}
