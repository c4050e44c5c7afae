#pragma once

#include "core/common/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Prompts for tests: records every box in the order shown and answers confirmations from a script.
class RecordingPrompts : public Prompts
{
public:
    // ConfirmDefaultNo: a confirmation whose default answer is No.
    enum class Kind { Error, Information, Confirm, ConfirmDefaultNo };
    struct Box
    {
        Kind kind;
        QString text;
        bool operator==(const Box&) const = default;
    };

    // Answers for the coming confirmations, taken in order. A confirmation without a scripted answer
    // fails the running test and is answered No.
    void scriptConfirm(std::initializer_list<bool> answers);

    void errorBox(const QString& text) override;
    void informationBox(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDefaultNo(const QString& text) override;
    // Recorded as an information box, and the file it is about.
    void fileWrittenBox(const QString& text, const QString& filePath) override;

    QList<Box> boxes;
    QStringList writtenFiles;
    QList<bool> confirmAnswers;

private:
    bool answer(Kind kind, const QString& text);
};
