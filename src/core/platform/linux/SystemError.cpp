/*
 * The system's codes are errno values here, so both functions pass them straight to ofErrno.
 */
#include "core/platform/SystemErrorReason.h"

#include <cerrno>

SystemError SystemError::ofCode(unsigned long code) { return ofErrno(int(code)); }

SystemError SystemError::last() { return ofErrno(errno); }
