#pragma once

#include "support/BankRules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file name of the official schema of the document's message version, the one whose namespace its
// Document element declares: "pain.008.001.08.xsd" for a document of the 2019 version; empty for none.
QString pain008SchemaName(const QByteArray& document);

// That schema in ZELVORA_SCHEMA_DIR, else in the folder the build was configured with. Empty when neither
// holds it.
QString pain008SchemaPath(const QString& schemaName);

// The problems libxml2 finds in the document (well-formedness and validity); empty when it is valid.
QStringList schemaProblems(const QString& schemaPath, const QByteArray& document);

// Declares problems: what schemaProblems finds in document against the official schema of its version. Skips
// the running test, visibly, when that schema cannot be found; fails it when the document is of no version.
#define ZELVORA_SCHEMA_PROBLEMS(problems, document)                                                          \
    const QString problems##Name = pain008SchemaName(document);                                              \
    if (problems##Name.isEmpty())                                                                            \
        QFAIL("the document declares the namespace of no message version");                                  \
    const QString problems##Schema = pain008SchemaPath(problems##Name);                                      \
    if (problems##Schema.isEmpty())                                                                          \
        QSKIP(qPrintable(problems##Name + QStringLiteral(" not found: set ZELVORA_SCHEMA_DIR")));            \
    const QStringList problems = schemaProblems(problems##Schema, document)

// Fails the running test unless document is valid against the official schema and keeps the rules a bank
// checks beyond it (bankRuleProblems).
#define ZELVORA_VERIFY_DOCUMENT(document)                                                                    \
    do {                                                                                                     \
        const QStringList zelvoraBankProblems = bankRuleProblems(document);                                  \
        QVERIFY2(zelvoraBankProblems.isEmpty(), qPrintable(zelvoraBankProblems.join(u'\n')));                \
        ZELVORA_SCHEMA_PROBLEMS(zelvoraProblems, document);                                                  \
        QVERIFY2(zelvoraProblems.isEmpty(), qPrintable(zelvoraProblems.join(u'\n')));                        \
    } while (false)
