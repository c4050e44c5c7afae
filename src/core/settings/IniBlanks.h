#pragma once

#include <QString>
#include <QStringView>

// The blanks that the settings file ignores around names and values.
inline bool isIniBlank(QChar c) { return c == u' ' || c == u'\t'; }

inline QString trimIniBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isIniBlank(text[begin]))
        ++begin;
    while (end > begin && isIniBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}
