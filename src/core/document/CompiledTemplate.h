#pragma once

#include "core/document/DocumentOutput.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// A template split once into its fixed text, as UTF-8, and the places of the placeholders it fills, so that
// each copy is written straight to the output. Filling it gives the text that replacing every occurrence of
// each placeholder in the template's own text would give: what a value brings in is never searched again.
class CompiledTemplate
{
public:
    // placeholders: the names ("{{Name}}") that are filled, by their position in this list; any other text,
    // other placeholders among it, is kept as it stands.
    CompiledTemplate(const QString& templateText, const QStringList& placeholders);

    // Writes the template, each placeholder by fill(output, its position in the list).
    template <typename Fill> void write(DocumentOutput& output, Fill&& fill) const
    {
        for (const Piece& piece : m_pieces) {
            output.literal(piece.text);
            if (piece.placeholder >= 0)
                fill(output, piece.placeholder);
        }
    }

private:
    struct Piece
    {
        std::string text; // fixed text in front of the placeholder
        int placeholder = -1; // -1: the template's end
    };
    std::vector<Piece> m_pieces;
};
