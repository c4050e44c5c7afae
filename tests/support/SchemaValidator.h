#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The official schema of the output: pain.008.001.02.xsd in ZELVORA_SCHEMA_DIR, else in the folder the build
// was configured with. Empty when neither holds it.
QString pain008SchemaPath();

// The problems libxml2 finds in the document (well-formedness and validity); empty when it is valid.
QStringList schemaProblems(const QString& schemaPath, const QByteArray& document);

// Declares problems: what schemaProblems finds in document against the official schema. Skips the running
// test, visibly, when the schema cannot be found.
#define ZELVORA_SCHEMA_PROBLEMS(problems, document)                                                          \
    const QString problems##Schema = pain008SchemaPath();                                                    \
    if (problems##Schema.isEmpty())                                                                          \
        QSKIP("pain.008.001.02.xsd not found: set ZELVORA_SCHEMA_DIR");                                      \
    const QStringList problems = schemaProblems(problems##Schema, document)

// Fails the running test unless document is valid against the official schema.
#define ZELVORA_VERIFY_SCHEMA_VALID(document)                                                                \
    do {                                                                                                     \
        ZELVORA_SCHEMA_PROBLEMS(zelvoraProblems, document);                                                  \
        QVERIFY2(zelvoraProblems.isEmpty(), qPrintable(zelvoraProblems.join(u'\n')));                        \
    } while (false)
