#include "support/RecordingPrompts.h"

#include <QTest>

void RecordingPrompts::scriptConfirm(std::initializer_list<bool> answers) { confirmAnswers.append(answers); }

void RecordingPrompts::errorBox(const QString& text) { boxes.append({ Kind::Error, text }); }

void RecordingPrompts::informationBox(const QString& text) { boxes.append({ Kind::Information, text }); }

bool RecordingPrompts::confirm(const QString& text) { return answer(Kind::Confirm, text); }

bool RecordingPrompts::confirmDefaultNo(const QString& text) { return answer(Kind::ConfirmDefaultNo, text); }

bool RecordingPrompts::answer(Kind kind, const QString& text)
{
    boxes.append({ kind, text });
    if (confirmAnswers.isEmpty()) {
        QTest::qFail(qPrintable("unscripted confirmation: " + text), __FILE__, __LINE__);
        return false;
    }
    return confirmAnswers.takeFirst();
}

void RecordingPrompts::fileWrittenBox(const QString& text, const QString& filePath)
{
    writtenFiles.append(filePath);
    informationBox(text);
}
