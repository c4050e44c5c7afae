#include "support/SchemaValidator.h"

#include "core/sepa/MessageVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <memory>

namespace {
void collect(void* problems, xmlErrorPtr error)
{
    static_cast<QStringList*>(problems)->append(
        QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

template <typename T, void (*Free)(T*)> struct Deleter
{
    void operator()(T* p) const { Free(p); }
};
using ParserContext
    = std::unique_ptr<xmlSchemaParserCtxt, Deleter<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>>;
using Schema = std::unique_ptr<xmlSchema, Deleter<xmlSchema, xmlSchemaFree>>;
using ValidContext = std::unique_ptr<xmlSchemaValidCtxt, Deleter<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>>;
using Document = std::unique_ptr<xmlDoc, Deleter<xmlDoc, xmlFreeDoc>>;
}

QString pain008SchemaName(const QByteArray& document)
{
    for (const MessageVersionTraits& version : messageVersions) {
        if (document.contains("<Document xmlns=\"" + version.namespaceUri.toUtf8() + '"'))
            return version.schemaFile.toString();
    }
    return {};
}

QString pain008SchemaPath(const QString& schemaName)
{
    const QString fromEnvironment = qEnvironmentVariable("ZELVORA_SCHEMA_DIR");
    const QString folder
        = fromEnvironment.isEmpty() ? QStringLiteral(ZELVORA_DEFAULT_SCHEMA_DIR) : fromEnvironment;
    const QString path = QDir(folder).filePath(schemaName);
    return QFileInfo(path).isFile() ? path : QString();
}

QStringList schemaProblems(const QString& schemaPath, const QByteArray& document)
{
    QStringList problems;
    xmlSetStructuredErrorFunc(&problems, collect);

    const ParserContext parser(xmlSchemaNewParserCtxt(QFile::encodeName(schemaPath).constData()));
    const Schema schema(parser ? xmlSchemaParse(parser.get()) : nullptr);
    if (!schema) {
        problems.append(QStringLiteral("the schema %1 cannot be read").arg(schemaPath));
    } else if (const Document doc(xmlReadMemory(
                   document.constData(), int(document.size()), "document.xml", nullptr, XML_PARSE_NONET));
               !doc) {
        problems.append(QStringLiteral("the document is not well-formed"));
    } else {
        const ValidContext validator(xmlSchemaNewValidCtxt(schema.get()));
        if (xmlSchemaValidateDoc(validator.get(), doc.get()) != 0 && problems.isEmpty())
            problems.append(QStringLiteral("the document is not valid"));
    }

    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return problems;
}
