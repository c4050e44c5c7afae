#pragma once

#include "core/sepa/MessageVersion.h"

#include <QString>
#include <QtGlobal>

class Clock;
class DebtorList;
class DocumentOutput;
class Progress;
struct TAppSettings;

struct RunStamp
{
    QString NamePrefix;
    QString StampDate;
    QString StampTime;
    QString StampMillisecond; // of the same reading as StampTime
    QString CreDtTm;
};

// The totals of a payment block.
struct PaymentBlock
{
    qint32 count = 0;
    qint64 sumCents = 0; // the sum of the block's amounts, each rounded to the cent
};

// The stamp of a run at moment, a day number to the millisecond: the date, the time, the millisecond and
// CreDtTm all of that one moment.
RunStamp runStampAt(const TAppSettings& settings, double moment);
// The stamp at one reading of the clock, so that the date and the time never come from either side of
// midnight.
RunStamp TakeRunStamp(const TAppSettings& settings, const Clock& clock);
// MsgId: the prefix and the stamp to the millisecond.
QString messageId(const RunStamp& stamp);
// PmtInfId of the block of that sequence type.
QString paymentInformationId(const QString& seqType, const RunStamp& stamp);

// The count and the sum of the records of debtors of that sequence type, without the block's text.
// Throws ZelvoraError when the sum does not fit in whole cents.
PaymentBlock blockTotals(const QString& seqType, const DebtorList& debtors);

// The whole document, written to output as UTF-8: the group header with the two blocks' totals, then the
// FRST block when frst counts a transaction, then the RCUR block when rcur does. progress hears of every
// transaction written.
void writeDocument(DocumentOutput& output, const RunStamp& stamp, double collectionDate,
    const DebtorList& debtors, const PaymentBlock& frst, const PaymentBlock& rcur,
    const TAppSettings& settings, MessageVersion version, Progress* progress = nullptr);

// The group's CtrlSum, the two block sums added; throws ZelvoraError when it does not fit in whole cents.
qint64 groupSumCents(const PaymentBlock& frst, const PaymentBlock& rcur);
