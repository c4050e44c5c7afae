/*
 * Turns a failed system call, or a refusal of the program's own, into short Dutch words for the
 * user. A SystemError holds a kind and a code, and the words are looked up only when reason() is
 * called. Errno codes go through systemErrorReason, codes of kind System are told by number with
 * the system's words, and the two refusals have fixed texts. A code is compared with errno values
 * only after the kind is known to be Errno.
 */
#include "core/platform/SystemErrorReason.h"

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
    case ENOTDIR:
        return QStringLiteral("een deel van het pad is geen map");
    case ENOSPC:
        return QStringLiteral("de schijf is vol");
#ifdef EDQUOT
    // Not every platform defines this value, hence the condition around it.
    case EDQUOT:
        return QStringLiteral("de schijfruimte die u mag gebruiken is op");
#endif
    case EROFS:
        return QStringLiteral("het bestandssysteem is alleen-lezen");
    case ENAMETOOLONG:
        return QStringLiteral("de naam is te lang");
    // ENOTSUP has the same value on Linux, so a case of its own beside this one would not compile
    // there.
    case EOPNOTSUPP:
        return QStringLiteral("het bestandssysteem ondersteunt dit niet");
    case ELOOP:
        return QStringLiteral("te veel symbolische koppelingen na elkaar");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("het bestand is in gebruik");
    case EIO:
        return QStringLiteral("een fout bij het lezen of schrijven van de schijf");
    case EFBIG:
        return QStringLiteral("het bestand is te groot");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("te veel bestanden tegelijk open");
    case ENOMEM:
        return QStringLiteral("onvoldoende geheugen");
    case EEXIST:
        return QStringLiteral("het bestand bestaat al");
    case EXDEV:
        return QStringLiteral("het bestand ligt op een ander bestandssysteem");
    case EMLINK:
        return QStringLiteral("te veel koppelingen naar het bestand");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("het apparaat bestaat niet");
#ifdef ESTALE
    case ESTALE:
        return QStringLiteral("het bestand is niet meer bereikbaar op de netwerkschijf");
#endif
    case EINVAL:
        return QStringLiteral("ongeldige naam of bewerking");
    // On Linux EWOULDBLOCK is this same value and gets these words too.
    case EAGAIN:
        return QStringLiteral("het bestand is tijdelijk niet beschikbaar");
    default:
        // A cause no user meets in the ordinary course: its number and the system's own words.
        return QStringLiteral("systeemfout %1 (%2)").arg(error).arg(qt_error_string(error));
    }
}

QString notARegularFileReason() { return QStringLiteral("het is geen gewoon bestand"); }

QString severalNamesReason()
{
    return QStringLiteral("het bestand heeft meer dan één naam (harde koppelingen) en wordt niet vervangen");
}

SystemError SystemError::ofErrno(int error) { return SystemError(Kind::Errno, error); }

// The code 0 is only a filler: with this kind, nothing reads it.
SystemError SystemError::notARegularFile() { return SystemError(Kind::NotARegularFile, 0); }

SystemError SystemError::severalNames() { return SystemError(Kind::SeveralNames, 0); }

// A code of kind System with the same number as ENOENT does not count, as the two numberings
// differ.
bool SystemError::isNotFound() const { return m_kind == Kind::Errno && m_code == ENOENT; }

bool SystemError::isNoRegularFile() const
{
    // A folder is recognised both ways: refused by a check of the program itself, or by a call
    // that failed with EISDIR.
    return m_kind == Kind::NotARegularFile || (m_kind == Kind::Errno && m_code == EISDIR);
}

bool SystemError::isAlreadyThere() const { return m_kind == Kind::Errno && m_code == EEXIST; }

QString SystemError::reason() const
{
    switch (m_kind) {
    case Kind::Errno:
        // Leaves the switch for the errno words below, so ofErrno(ENOSPC) gives "de schijf is
        // vol".
        break;
    case Kind::System:
        return QStringLiteral("systeemfout %1 (%2)").arg(m_code).arg(qt_error_string(m_code));
    case Kind::NotARegularFile:
        return notARegularFileReason();
    case Kind::SeveralNames:
        return severalNamesReason();
    }
    return systemErrorReason(m_code);
}
