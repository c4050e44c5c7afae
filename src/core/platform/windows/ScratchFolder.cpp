#include "core/platform/ScratchFolder.h"

#include "core/common/ZelvoraError.h"

#include <QDir>
#include <QScopeGuard>

// The current folder belongs to the whole process: it is the scratch folder only while the library works,
// and is put back however the work ends.
void ScratchFolder::runWithNarrowNames(const QString& folder, const char* fileName, const Work& work)
{
    const QString before = QDir::currentPath();
    if (!QDir::setCurrent(folder))
        throw ZelvoraError(QStringLiteral("De tijdelijke map %1 kan niet gebruikt worden.")
                               .arg(QDir::toNativeSeparators(folder)));
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    work(".", fileName);
}
