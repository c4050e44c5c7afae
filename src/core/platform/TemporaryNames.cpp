/*
 * Makes the names of temporary files and reads the process number back from them; both directions
 * share the prefix and suffix, so the form must change in both together.
 */
#include "core/platform/TemporaryNames.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {
constexpr QStringView prefix = u".zelvora-";
constexpr QStringView suffix = u".tmp";
}

QString temporaryFileName()
{
    return prefix.toString() + QString::number(QCoreApplication::applicationPid()) + u'-'
        + QString::number(QRandomGenerator::global()->generate64(), 36) + suffix.toString();
}

std::optional<qint64> temporaryFileWriter(QStringView name)
{
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return std::nullopt;
    const QStringView rest = name.sliced(prefix.size());
    const qsizetype dash = rest.indexOf(u'-');
    bool isNumber = false;
    // For ".zelvora-4711-k3x9.tmp" rest is "4711-k3x9.tmp", dash is 4 and process 4711. Without a
    // dash, or with nothing before it, isNumber stays false and the name is refused.
    const qint64 process = dash > 0 ? rest.first(dash).toLongLong(&isNumber) : 0;
    if (!isNumber || process <= 0)
        return std::nullopt;
    return process;
}
