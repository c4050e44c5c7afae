#include "core/common/SystemErrorReason.h"

#include <cerrno>

QString systemErrorReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("het bestand of de map bestaat niet");
    case EACCES:
    case EPERM:
        return QStringLiteral("geen toegang");
    case EISDIR:
        return QStringLiteral("het is een map");
    case ENOSPC:
        return QStringLiteral("de schijf is vol");
    case EROFS:
        return QStringLiteral("het bestandssysteem is alleen-lezen");
    default:
        return qt_error_string(error);
    }
}

QString notARegularFileReason() { return QStringLiteral("het is geen gewoon bestand"); }
