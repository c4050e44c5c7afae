#pragma once

#include <QString>
#include <string>

// A value made fit for XML character data: "&", "<" and ">" become entity references, and the characters
// that XML 1.0 does not allow at all (most C0 controls, U+FFFE, U+FFFF, unpaired surrogates) are dropped,
// so that the document stays well-formed whatever a cell or a setting holds.
QString XmlEscape(const QString& value);

// The same, appended to utf8 as UTF-8: what the document file receives.
void appendXmlEscaped(QStringView value, std::string& utf8);
