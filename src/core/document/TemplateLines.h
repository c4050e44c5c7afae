#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// Edits of whole lines of a template (each line ending in CR LF), made before its placeholders are filled.
// A line is found by the first occurrence of a text it holds; a text that no line holds changes nothing.

// The line holding marker left out.
QString withoutLine(const QString& templateText, QStringView marker);

// The lines from the one holding first to the one holding last (searched from there on) left out.
QString withoutLines(const QString& templateText, QStringView first, QStringView last);

// The line holding marker replaced by one line per text, each with the whitespace that line had in front of
// and behind its text.
QString replaceLine(const QString& templateText, QStringView marker, const QStringList& texts);

// A template of one line per text, each closed by CR LF. Blanks and tabs at either end of a text belong to
// the document and stay exactly as written.
QString templateLines(std::initializer_list<QStringView> texts);
