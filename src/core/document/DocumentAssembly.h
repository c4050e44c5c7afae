#pragma once

#include "core/document/MessageVersion.h"

#include <QString>
#include <QtGlobal>

class Clock;
class DebtorTable;
class DocumentOutput;
class Progress;
struct TAppSettings;

struct RunStamp
{
    QString NamePrefix;
    QString StampDate;
    QString StampTime;
    QString CreDtTm;
};

struct PaymentBlock
{
    QString text; // empty when the block is not built, or not held
    qint32 count = 0;
    qint64 sumCents = 0; // the sum of the block's amounts, each rounded to the cent
};

RunStamp TakeRunStamp(const TAppSettings& settings, const Clock& clock);

// The count and the sum of the records of q of that sequence type, without the block's text; walks q.
// Throws ZelvoraError when the sum does not fit in whole cents.
PaymentBlock BlockTotals(const QString& seqType, DebtorTable& q);

// The whole document, written to output as UTF-8: the group header with the two blocks' totals, then the
// FRST block when frst counts a transaction, then the RCUR block when rcur does. Walks q once per block;
// afterwards the last record is current. progress hears of every transaction written.
void WriteDocument(DocumentOutput& output, const RunStamp& stamp, double collectionDate, DebtorTable& q,
    const PaymentBlock& frst, const PaymentBlock& rcur, const TAppSettings& settings, MessageVersion version,
    Progress* progress = nullptr);

// The pieces of the document as texts, built by the same writers.
QString FillGroupHeader(const QString& documentTemplate, const RunStamp& stamp, const TAppSettings& settings);
// One transaction of the current record of q.
QString BuildTransaction(
    const DebtorTable& q, const QString& seqType, const TAppSettings& settings, MessageVersion version);
// Walks q from its first record to its last; afterwards the last record is current.
PaymentBlock BuildPaymentBlock(const QString& seqType, const RunStamp& stamp, double collectionDate,
    DebtorTable& q, const TAppSettings& settings, MessageVersion version);
QString FinishDocument(const QString& headerFilled, const PaymentBlock& frst, const PaymentBlock& rcur);
// The group's CtrlSum, the two block sums added; throws ZelvoraError when it does not fit in whole cents.
qint64 GroupSumCents(const PaymentBlock& frst, const PaymentBlock& rcur);
