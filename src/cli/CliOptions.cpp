#include "cli/CliOptions.h"

#include "core/common/ZelvoraError.h"
#include "core/platform/UserFolders.h"
#include "core/sepa/MessageVersion.h"
#include "core/spreadsheet/WorkbookFormats.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

const QString cliUsage = QStringLiteral(
    "Gebruik:\n"
    "  zelvora-cli --workbook BESTAND --output BESTAND [--date JJJJ-MM-DD] [--settings BESTAND]\n"
    "              [--overwrite] [--again] [--xml-versie VERSIE]\n"
    "  zelvora-cli --check --workbook BESTAND [--settings BESTAND] [--xml-versie VERSIE]\n"
    "  zelvora-cli --history [--settings BESTAND]\n"
    "  zelvora-cli --history-remove MSGID [--settings BESTAND]\n");

const QString cliHelp = cliUsage + QStringLiteral("\nLeest de debiteuren van een werkmap (")
    + readableExtensionsInWords()
    + QStringLiteral(
        "), controleert elke lijn en schrijft een\n"
        "SEPA-domiciliëringsbestand (pain.008) voor de bank van de schuldeiser.\n"
        "\n"
        "Opties:\n"
        "  --workbook BESTAND    de werkmap met de lijst van debiteuren\n"
        "  --output BESTAND      het XML-bestand dat gemaakt wordt\n"
        "  --date JJJJ-MM-DD     de debiteerdatum; zonder deze optie de eerste bankwerkdag (TARGET)\n"
        "                        een week of meer na vandaag\n"
        "  --settings BESTAND    het instellingenbestand; zonder deze optie Zelvora.ini naast het\n"
        "                        programma, en als daar geen staat ")
    + QDir::toNativeSeparators(userSettingsFolderAsWritten() + QStringLiteral("/Zelvora.ini"))
    + QStringLiteral(
        "\n"
        "  --overwrite           een bestaand XML-bestand zonder vragen vervangen\n"
        "  --again               een lijst schrijven die volgens de historiek al geïnd werd\n"
        "  --check               de parameters en de werkmap enkel controleren; er wordt niets\n"
        "                        geschreven\n"
        "  --history             de bestanden in de historiek tonen, het nieuwste eerst: een lijn per\n"
        "                        bestand met MsgId, aanmaakmoment, debiteerdatum, versie, aantal,\n"
        "                        totaal en bestandsnaam, gescheiden door tabs\n"
        "  --history-remove MSGID  het bestand met die MsgId uit de historiek verwijderen, voor een\n"
        "                        bestand dat nooit naar de bank ging; het XML-bestand blijft staan\n"
        "  --xml-versie VERSIE   ")
    + messageVersionChoice()
    + QStringLiteral(
        ", voor deze keer; zonder deze optie de\n"
        "                        versie van het instellingenbestand\n"
        "  -h, --help            deze hulp tonen\n"
        "  --version             het versienummer tonen\n"
        "\n"
        "Het analyseverslag komt op de standaarduitvoer, foutmeldingen op de standaardfoutuitvoer. Na een\n"
        "geschreven bestand worden de namen van de werkmap en het XML-bestand in het instellingenbestand\n"
        "bewaard.\n"
        "\n"
        "Een bedrag dat als tekst in de werkmap staat, wordt gelezen volgens de regionale notatie van de\n"
        "omgeving (LC_NUMERIC, LANG; op Windows de landinstellingen): '1.250' is 1250 onder nl_BE en 1.25\n"
        "onder C.UTF-8. Waar die notatie de betekenis bepaalt (een punt of komma voor precies drie\n"
        "cijfers, of beide), krijgt de lijn een opmerking met het gelezen bedrag.\n"
        "\n"
        "De historiek (historiek.sqlite) bewaart elk geschreven bestand en waarschuwt voor een lijst die\n"
        "al geïnd werd; een lijst die dat werd, wordt zonder --again niet geschreven. Ze staat naast het\n"
        "instellingenbestand, en voor ")
    + QDir::toNativeSeparators(userSettingsFolderAsWritten() + QStringLiteral("/Zelvora.ini"))
    + QStringLiteral(" in ") + QDir::toNativeSeparators(userDataFolderAsWritten())
    + QStringLiteral(
        ".\n"
        "\n"
        "Afsluitstatus:\n"
        "  0  het bestand werd geschreven en beide namen werden bewaard (met --check: de parameters en de\n"
        "     lijst hebben geen fouten)\n"
        "  1  een fout; de reden staat op de standaardfoutuitvoer\n"
        "  2  een fout in de opdrachtregel\n"
        "\n"
        "Voorbeeld:\n"
        "  zelvora-cli --workbook debiteuren.xlsx --output incasso.xml --date 2027-01-05\n");

namespace {
QDate parseDate(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QDate date = shape.match(text).hasMatch() ? QDate::fromString(text, u"yyyy-MM-dd") : QDate();
    if (!date.isValid())
        throw CliUsageError { QStringLiteral("Geen datum van de vorm JJJJ-MM-DD: %1.").arg(text) };
    return date;
}
}

CliOptions parseCliOptions(const QStringList& arguments)
{
    const QCommandLineOption workbook(QStringLiteral("workbook"), {}, QStringLiteral("BESTAND"));
    const QCommandLineOption output(QStringLiteral("output"), {}, QStringLiteral("BESTAND"));
    const QCommandLineOption date(QStringLiteral("date"), {}, QStringLiteral("JJJJ-MM-DD"));
    const QCommandLineOption settings(QStringLiteral("settings"), {}, QStringLiteral("BESTAND"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"));
    const QCommandLineOption again(QStringLiteral("again"));
    const QCommandLineOption check(QStringLiteral("check"));
    const QCommandLineOption history(QStringLiteral("history"));
    const QCommandLineOption historyRemove(QStringLiteral("history-remove"), {}, QStringLiteral("MSGID"));
    const QCommandLineOption xmlVersie(QStringLiteral("xml-versie"), {}, QStringLiteral("VERSIE"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));

    QCommandLineParser parser;
    parser.addOptions({ workbook, output, date, settings, overwrite, again, check, history, historyRemove,
        xmlVersie, help, version });
    // Qt's own reasons (an unknown option, a missing value) are Dutch through its translation.
    if (!parser.parse(QStringList { QStringLiteral("zelvora-cli") } + arguments))
        throw CliUsageError { parser.errorText() };

    CliOptions options;
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (options.help || options.version)
        return options;
    if (!parser.positionalArguments().isEmpty())
        throw CliUsageError {
            QStringLiteral("Onverwacht argument: %1.").arg(parser.positionalArguments().constFirst())
        };

    options.check = parser.isSet(check);
    options.overwrite = parser.isSet(overwrite);
    options.again = parser.isSet(again);
    options.history = parser.isSet(history);
    options.historyRemove = parser.value(historyRemove);
    if (parser.isSet(historyRemove) && options.historyRemove.isEmpty())
        throw CliUsageError { QStringLiteral("--history-remove vraagt een MsgId.") };
    options.workbook = parser.value(workbook);
    options.output = parser.value(output);
    options.settings = parser.value(settings);
    // The history's own commands take the settings file alone, which names the history.
    for (const QCommandLineOption* historyCommand : { &history, &historyRemove }) {
        if (!parser.isSet(*historyCommand))
            continue;
        for (const QCommandLineOption* other : { &workbook, &output, &date, &overwrite, &again, &check,
                 &xmlVersie, historyCommand == &history ? &historyRemove : &history }) {
            if (parser.isSet(*other))
                throw CliUsageError { QStringLiteral("--%1 gaat niet samen met --%2.")
                                          .arg(historyCommand->names().constFirst(),
                                              other->names().constFirst()) };
        }
        return options;
    }
    if (!parser.isSet(workbook))
        throw CliUsageError { QStringLiteral("--workbook ontbreekt.") };
    if (options.check) {
        for (const QCommandLineOption* generateOnly : { &output, &date, &overwrite, &again }) {
            if (parser.isSet(*generateOnly))
                throw CliUsageError { QStringLiteral("--check gaat niet samen met --%1.")
                                          .arg(generateOnly->names().constFirst()) };
        }
    } else if (!parser.isSet(output)) {
        throw CliUsageError { QStringLiteral("--output ontbreekt.") };
    }
    if (parser.isSet(date))
        options.date = parseDate(parser.value(date));
    if (parser.isSet(xmlVersie)) {
        options.xmlVersie = parser.value(xmlVersie);
        // Refused here, as an error of the command line, before any file is read.
        try {
            messageVersionOf(options.xmlVersie);
        } catch (const ZelvoraError& error) {
            throw CliUsageError { error.message() };
        }
    }
    return options;
}
