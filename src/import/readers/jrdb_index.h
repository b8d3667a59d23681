#pragma once
// The JRDB per-runner index files: KYB… (records of 328 bytes) and KYC… (348 bytes: the
// same fields at the same places, then seven marks and two aptitude codes). Each record
// finds its race in 出馬表 through 回次キー (racecourse, year, meeting, day, race number),
// fills one row of 専門誌 for that race and horse number, and gives a horse still named by
// a number in 競走馬 the record's name.
//
// Both kinds turn the two-digit year the same way: 50 to 99 into 19yy, 00 to 49 into 20yy.
// A data field that is no number, or a number its column cannot hold, stores 0. A record
// with a blank racecourse code, or whose year, meeting, day, race number or horse number is
// no number, is passed over. A record whose race is missing shows two messages, ends the
// file (the rows of the records before it stay) and is reported as left unread.

#include "import/reader.h"
#include "platform/db/field.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace ta::import {

inline constexpr int kJrdbKybLength = 328;
inline constexpr int kJrdbKycLength = 348;

// The four-digit year of a record's two-digit year; nullopt when it is no number.
std::optional<int> JrdbYear(const QString& twoDigits);

// The race key of a record as read (the texts for the messages); nullopt when a part is no
// number.
struct JrdbRaceKey {
    QString venueText, yearText, meetingText, dayText, raceText;
    int venue = 0, year = 0, meeting = 0, day = 0, raceNo = 0;
};
std::optional<JrdbRaceKey> JrdbKeyOf(const QByteArray& record);

// The 専門誌 columns a record fills and their values; a KYC record also its marks.
std::vector<std::pair<db::Field, QVariant>> JrdbColumnValues(const QByteArray& record, bool kyc);

ReadResult ImportJrdbKyb(const ReaderContext& context);
ReadResult ImportJrdbKyc(const ReaderContext& context);

}  // namespace ta::import
