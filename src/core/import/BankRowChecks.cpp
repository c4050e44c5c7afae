#include "core/import/BankRowChecks.h"

#include "core/common/Clock.h"
#include "core/common/DayNumber.h"
#include "core/debtors/DebtorList.h"
#include "core/document/TransactionValues.h"
#include "core/import/MandateLapse.h"
#include "core/import/WorkbookLayout.h"
#include "core/sepa/Amounts.h"
#include "core/sepa/BankChecks.h"
#include "core/sepa/Bic.h"
#include "core/sepa/Countries.h"
#include "core/sepa/Iban.h"
#include "core/sepa/TextCleaning.h"
#include "core/sepa/TextLimits.h"

namespace {
// "Mndt-" and the end-to-end identifier make the mandate identifier, which may hold 35 characters.
constexpr qsizetype longestEndToEndId = TextLimits::identifier - 5;

// Whether the debtor's address is written at all: a line of it, once cleaned.
bool addressGiven(const DebtorRecord& record)
{
    return cleanedLongerThan(record.bytes(Debtor::Adres1), 0)
        || cleanedLongerThan(record.bytes(Debtor::Adres2), 0);
}

// Whether written (ASCII) is other than text without its blanks.
bool changedBeyondBlanks(QStringView text, QByteArrayView written)
{
    qsizetype at = 0;
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        if (at == written.size() || c.unicode() != uchar(written[at]))
            return true;
        ++at;
    }
    return at != written.size();
}
}

BankRowChecks::BankRowChecks(const Clock& clock, MessageVersion version, QDate collectionDate)
    : m_today(splitDayNumber(clock.now()).date)
    , m_version(version)
    , m_mandatesLapsedBefore(mandatesLapsedBefore(collectionDate))
{
}

std::string_view BankRowChecks::kept(std::string_view identifier)
{
    return { m_identifiers.at(m_identifiers.keep(identifier.data(), qint64(identifier.size()))),
        identifier.size() };
}

RowFindings BankRowChecks::findingsOf(const DebtorRecord& record, qint32 row, const RowReading& reading)
{
    readTransactionValues(record, m_version, m_written, ValuesRead::Judged);
    const TransactionValues& written = m_written;
    const auto wasCut = [&](Debtor::Field field) { return (reading.cutFields & Debtor::bitOf(field)) != 0; };
    const bool firstCollection = record.bytes(Debtor::Type) == "FRST";
    RowFindings findings;
    QStringList& faults = findings.faults;
    const bool idTooLong = written.endToEndId.size() > longestEndToEndId || wasCut(Debtor::KlantID);
    const bool idBreaksSlashRule = !keepsSlashRule(written.endToEndId);
    if (written.endToEndId.isEmpty())
        faults << QStringLiteral(": Klantnummer ontbreekt.");
    if (idTooLong)
        faults << QStringLiteral(": Klantnummer mag hoogstens 30 tekens hebben.");
    if (idBreaksSlashRule)
        faults << QStringLiteral(
            ": Klantnummer mag niet met '/' beginnen of eindigen en geen '//' bevatten.");
    if (!written.endToEndId.isEmpty()) {
        const std::string_view identifier(written.endToEndId.data(), size_t(written.endToEndId.size()));
        bool isNew = false;
        // One look for both: the identifier is copied only when it is new.
        const auto place = m_firstRowOf.lazy_emplace(identifier, [&](const auto& construct) {
            isNew = true;
            construct(kept(identifier), row);
        });
        if (!isNew)
            faults << QStringLiteral(": Klantnummer komt al voor op lijn %1.").arg(place->second);
    }
    if (written.name.isEmpty())
        faults << QStringLiteral(": Naam ontbreekt.");
    if (!isCountryCode(written.country))
        faults << QStringLiteral(": Foutieve landcode.");
    // Written, behind "DOM80", only in a first collection.
    const QByteArrayView dom80 = record.bytes(Debtor::DOM80);
    if (!dom80.isEmpty() && firstCollection && (wasCut(Debtor::DOM80) || !isValidDom80Number(dom80)))
        faults << QStringLiteral(": Foutief DOM80-nummer.");
    const IbanFault ibanFaultFound = wasCut(Debtor::IBAN) ? IbanFault::Invalid : ibanFault(written.iban);
    if (ibanFaultFound == IbanFault::OutsideSepa)
        faults << QStringLiteral(": IBAN-nummer van een land buiten SEPA.");
    else if (ibanFaultFound == IbanFault::Invalid)
        faults << QStringLiteral(": Foutief IBAN-nummer.");
    const bool bicValid = isValidBic(written.bic);
    if (!written.bic.isEmpty() && !bicValid)
        faults << QStringLiteral(": Foutieve BIC-code.");
    if (reading.amountCents > largestAmountCents)
        faults << QStringLiteral(": Bedrag mag hoogstens 999999999.99 zijn.");
    const QDate signature = reading.signatureCellEmpty || record.isNull(Debtor::Handtekening)
        ? QDate()
        : splitDayNumber(record.dateTime(Debtor::Handtekening)).date;
    if (reading.signatureCellEmpty)
        faults << QStringLiteral(": Datum handtekening ontbreekt.");
    else if (signature > m_today)
        faults << QStringLiteral(": Datum handtekening ligt in de toekomst.");
    if (traitsOf(m_version).addressForm == AddressForm::TownAndPostcode) {
        const bool addressWritten = !written.addressLine1.isEmpty() || !written.addressLine2.isEmpty();
        const QStringList townFaults = townAndPostcodeFaults(addressWritten, written.town, written.postcode);
        for (const QString& fault : townFaults)
            faults << QStringLiteral(": ") + fault;
    }
    const bool ibanValid = ibanFaultFound == IbanFault::None;
    // An account in a SEPA country outside the EEA is collected only with its bank's BIC and the debtor's
    // address.
    if (ibanValid && !isEeaCountry(CountryLetters(written.iban))) {
        if (written.bic.isEmpty())
            faults << QStringLiteral(
                ": BIC-code ontbreekt; die is verplicht voor een rekening buiten de EER.");
        if (!addressGiven(record))
            faults << QStringLiteral(": Adres ontbreekt; dat is verplicht voor een rekening buiten de EER.");
    }

    QStringList& warnings = findings.warnings;
    if (!written.endToEndId.isEmpty() && !idTooLong && !idBreaksSlashRule
        && changedBeyondBlanks(reading.customerNumber, written.endToEndId)) {
        warnings << QStringLiteral(": Opgelet: klantnummer '%1' wordt geschreven als '%2'.")
                        .arg(reading.customerNumber, QLatin1StringView(written.endToEndId));
    }
    for (const Debtor::Field field : { Debtor::Naam, Debtor::Adres1, Debtor::Adres2, Debtor::BetaalRef }) {
        if (wasCut(field) || (written.cutToLimit & Debtor::bitOf(field))) {
            warnings << QStringLiteral(": Opgelet: %1 werd ingekort tot %2 tekens.")
                            .arg(QLatin1StringView(layoutColumnOf(field).caption))
                            .arg(Debtor::describe(field).size);
        }
    }
    if (bicValid && isTestBic(written.bic))
        warnings
            << QStringLiteral(": Opgelet: BIC-code %1 is een testcode.").arg(QLatin1StringView(written.bic));
    if (bicValid && ibanValid
        && !belongTogether(CountryLetters(written.iban), CountryLetters(written.bic.sliced(4, 2))))
        warnings << QStringLiteral(": Opgelet: BIC-code %1 hoort bij een ander land dan het IBAN-nummer.")
                        .arg(QLatin1StringView(written.bic));
    if (!reading.amountText.isEmpty())
        warnings << QStringLiteral(": Opgelet: bedrag '%1' (tekst) gelezen als %2.")
                        .arg(reading.amountText, formatCents(reading.amountCents));
    m_mandateUse = { firstCollection, !dom80.isEmpty(), signature, QDate() };
    if (const std::optional<QString> lapse = lapseWarning(m_mandateUse, m_mandatesLapsedBefore))
        warnings << *lapse;
    return findings;
}
