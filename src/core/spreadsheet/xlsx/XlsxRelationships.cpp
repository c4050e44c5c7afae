#include "core/spreadsheet/xlsx/XlsxRelationships.h"

#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/zip/XmlStream.h"
#include "core/spreadsheet/zip/ZipPackage.h"

#include <QUrl>

namespace {

QString folderOf(const QString& part) { return part.left(part.lastIndexOf(u'/') + 1); }

QString relationshipsPartOf(const QString& part)
{
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1)
        + QStringLiteral(".rels");
}

class RelationshipsHandler final : public XmlHandler
{
public:
    RelationshipsHandler(const ZipPackage& package, const QString& part, const QString& sourcePart,
        QHash<QString, XlsxRelationship>& relationships)
        : m_package(package)
        , m_part(part)
        , m_sourcePart(sourcePart)
        , m_relationships(relationships)
    {
    }
    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name != "Relationship" || attributes.value("TargetMode") == "External")
            return;
        if (m_relationships.size() == maxRelationships)
            throw damaged(QStringLiteral("meer dan %1 relaties").arg(maxRelationships));
        const QString id = attributes.text("Id");
        const QString type = attributes.text("Type");
        XlsxRelationship relationship { type.mid(type.lastIndexOf(u'/') + 1),
            resolveRelationshipTarget(m_sourcePart, attributes.text("Target")) };
        m_listed += id.size() + relationship.type.size() + relationship.target.size();
        if (m_listed > maxListedLength)
            throw tooManyListedNames(m_package.path(), m_part);
        m_relationships.insert(id, std::move(relationship));
    }
    void endElement(std::string_view) override { }

private:
    ZelvoraError damaged(const QString& reason) const
    {
        return damagedPart(m_package.path(), m_part, reason);
    }

    const ZipPackage& m_package;
    const QString& m_part;
    const QString& m_sourcePart;
    qsizetype m_listed = 0;
    QHash<QString, XlsxRelationship>& m_relationships;
};

} // namespace

QString resolveRelationshipTarget(const QString& sourcePart, const QString& target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const QString joined = decoded.startsWith(u'/') ? decoded.mid(1) : folderOf(sourcePart) + decoded;
    QStringList parts;
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (segment != u".") {
            parts.append(segment);
        }
    }
    return parts.join(u'/');
}

QHash<QString, XlsxRelationship> readRelationships(const ZipPackage& package, const QString& sourcePart)
{
    QHash<QString, XlsxRelationship> relationships;
    const QString part = relationshipsPartOf(sourcePart);
    if (package.contains(part)) {
        RelationshipsHandler handler(package, part, sourcePart, relationships);
        parseXmlPart(package, part, handler);
    }
    return relationships;
}
