#include "core/document/TemplateLines.h"

namespace {

struct Line
{
    qsizetype begin = -1; // -1: no such line
    qsizetype end = -1; // behind its line break
};

Line lineAt(const QString& text, qsizetype at)
{
    if (at < 0)
        return {};
    const qsizetype next = text.indexOf(u'\n', at);
    return { text.lastIndexOf(u'\n', at) + 1, next < 0 ? text.size() : next + 1 };
}

bool isLineBlank(QChar c) { return c == u' ' || c == u'\t'; }

}

QString withoutLine(const QString& templateText, QStringView marker)
{
    return withoutLines(templateText, marker, marker);
}

QString withoutLines(const QString& templateText, QStringView first, QStringView last)
{
    const Line from = lineAt(templateText, templateText.indexOf(first));
    if (from.begin < 0)
        return templateText;
    const Line to = lineAt(templateText, templateText.indexOf(last, from.begin));
    if (to.begin < 0)
        return templateText;
    return QString(templateText).remove(from.begin, to.end - from.begin);
}

QString replaceLine(const QString& templateText, QStringView marker, const QStringList& texts)
{
    const Line line = lineAt(templateText, templateText.indexOf(marker));
    if (line.begin < 0)
        return templateText;
    const QStringView whole = QStringView(templateText).sliced(line.begin, line.end - line.begin);
    const QStringView content = whole.chopped(whole.endsWith(u"\r\n") ? 2 : 0);
    qsizetype textBegin = 0;
    while (textBegin < content.size() && isLineBlank(content[textBegin]))
        ++textBegin;
    qsizetype textEnd = content.size();
    while (textEnd > textBegin && isLineBlank(content[textEnd - 1]))
        --textEnd;

    QString lines;
    for (const QString& text : texts) {
        lines += content.first(textBegin);
        lines += text;
        lines += content.sliced(textEnd);
        lines += u"\r\n";
    }
    return QString(templateText).replace(line.begin, line.end - line.begin, lines);
}

QString templateLines(std::initializer_list<QStringView> texts)
{
    QString joined;
    for (const QStringView text : texts) {
        joined += text;
        joined += u"\r\n";
    }
    return joined;
}
