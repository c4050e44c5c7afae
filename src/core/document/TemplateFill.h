#pragma once

#include <QList>
#include <QString>
#include <utility>

// A piece of text put in place of length characters at position at.
struct Splice
{
    qsizetype at = -1; // nothing happens for a negative position
    qsizetype length = 0;
    QString text;
};

// The text with the splices made; they must not overlap.
QString spliceText(const QString& text, QList<Splice> splices);

// Placeholder ("{{Name}}") and the text that goes in its place.
using Replacements = QList<std::pair<QString, QString>>;

// Every occurrence of each placeholder in the template's own text replaced by its text, in one pass:
// the inserted texts are never searched for placeholders.
QString FillTemplate(const QString& templateText, const Replacements& replacements);
