#include "core/common/GeneralErrorReport.h"
#include "core/common/ZelvoraError.h"
#include "gui/ErrorReport.h"
#include "support/RecordingPrompts.h"

#include <QTest>
#include <new>
#include <stdexcept>

class TestGuiErrorReport : public QObject
{
    Q_OBJECT
private slots:
    void fullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "Unable to write to /x/Zelvora.ini"
                                          << "Unable to write to /x/Zelvora.ini.";
        QTest::newRow("ends in a digit") << "Fout 42"
                                         << "Fout 42.";
        QTest::newRow("ends in a full stop") << "Excel unavailable."
                                             << "Excel unavailable.";
        QTest::newRow("ends in an exclamation mark") << "Stop!"
                                                     << "Stop!";
        QTest::newRow("ends in a closing bracket") << "Fout (rij 3)"
                                                   << "Fout (rij 3)";
        QTest::newRow("ends in a hyphen") << "a -"
                                          << "a -";
        QTest::newRow("ends in a slash") << "map /"
                                         << "map /.";
        QTest::newRow("ends in an accented letter") << "café"
                                                    << "café.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(generalErrorReportText(message), shown);
    }

    void commandsReportWhatTheyThrow()
    {
        RecordingPrompts prompts;
        bool ranOn = false;
        runCommand(prompts, [] { throw ZelvoraError(QStringLiteral("Bestand ontbreekt")); });
        runCommand(prompts, [] { throw std::runtime_error("disk full"); });
        runCommand(prompts, [] { throw std::bad_alloc(); });
        runCommand(prompts, [&] { ranOn = true; });
        using Box = RecordingPrompts::Box;
        QCOMPARE(prompts.boxes,
            QList<Box>({ Box { RecordingPrompts::Kind::Error, QStringLiteral("Bestand ontbreekt.") },
                Box { RecordingPrompts::Kind::Error, QStringLiteral("disk full.") },
                Box { RecordingPrompts::Kind::Error,
                    QStringLiteral("Onvoldoende geheugen: de opdracht werd afgebroken.") } }));
        QVERIFY(ranOn);
    }
};

QTEST_MAIN(TestGuiErrorReport)
#include "test_gui_errorreport.moc"
