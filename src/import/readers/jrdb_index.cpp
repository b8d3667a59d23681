/*
 * Loads fixed-length per-runner records into 専門誌. ImportJrdb takes the race key from each record,
 * finds the race row by it, and uses that row's date, racecourse and race number together with the
 * record's horse number to find or add the runner's row. Two static column tables say which bytes
 * feed which field and how they are converted. The KYB and KYC readers differ only in the record
 * length and in whether the second table is applied.
 */
#include "import/readers/jrdb_index.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "import/readers/service_fields.h"
#include "import/record_file.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <span>
#include <vector>

namespace ta::import {
namespace {

// Selects the conversion in ColumnValue: the three integer kinds differ only in the range they
// accept, while Single goes through a floating-point number.
enum class Kind { Byte, Int16, Int32, Single };

namespace P = core::fields::専門誌;

// One field of the record: offset counts bytes from 0 and width is a length in bytes. The kind has
// to fit the database column, because ColumnValue checks the number against the kind and not
// against the column itself.
struct Column {
    db::Field field;
    int offset;
    int width;
    Kind kind;
};

// The columns of 専門誌 that both kinds of record feed.
std::span<const Column> SharedColumns() {
    // Static because the returned span only points at the array. JrdbColumnValues also tells the
    // two tables apart by the array's address.
    static constexpr Column columns[] = {
        {P::ＩＤＭ, 54, 5, Kind::Int16},
        {P::騎手指数, 59, 5, Kind::Int16},
        {P::情報指数, 64, 5, Kind::Int16},
        {P::総合指数, 84, 5, Kind::Int32},
        {P::脚質, 89, 1, Kind::Byte},
        {P::距離適正, 90, 1, Kind::Byte},
        {P::上昇度, 91, 1, Kind::Byte},
        {P::ローテーション, 92, 3, Kind::Byte},
        {P::基準オッズ, 95, 5, Kind::Single},
        {P::基準人気順位, 100, 2, Kind::Single},
        {P::複勝オッズ, 102, 5, Kind::Single},
        {P::基準複勝人気順位, 107, 2, Kind::Byte},
        {P::特定情報1, 109, 3, Kind::Single},
        {P::特定情報2, 112, 3, Kind::Single},
        {P::特定情報3, 115, 3, Kind::Single},
        {P::特定情報4, 118, 3, Kind::Single},
        {P::特定情報5, 121, 3, Kind::Single},
        {P::総合情報1, 124, 3, Kind::Single},
        {P::総合情報2, 127, 3, Kind::Single},
        {P::総合情報3, 130, 3, Kind::Single},
        {P::総合情報4, 133, 3, Kind::Single},
        {P::総合情報5, 136, 3, Kind::Single},
        {P::人気指数, 139, 5, Kind::Int32},
        {P::調教指数, 144, 5, Kind::Int32},
        {P::厩舎指数, 149, 5, Kind::Int16},
        {P::調教矢印コード, 154, 1, Kind::Byte},
        {P::厩舎評価コード, 155, 1, Kind::Byte},
        {P::騎手期待連対率, 156, 4, Kind::Byte},
        {P::激走指数, 160, 3, Kind::Int16},
        {P::蹄コード, 163, 2, Kind::Byte},
        {P::重適正コード, 165, 1, Kind::Byte},
        {P::クラスコード, 166, 2, Kind::Byte},
    };
    return columns;
}

// The marks and aptitude codes that only the KYC records carry.
std::span<const Column> KycColumns() {
    static constexpr Column columns[] = {
        {P::総合印, 326, 1, Kind::Byte},       {P::IDM印, 327, 1, Kind::Byte},
        {P::情報印, 328, 1, Kind::Byte},       {P::騎手印, 329, 1, Kind::Byte},
        {P::厩舎印, 330, 1, Kind::Byte},       {P::調教印, 331, 1, Kind::Byte},
        {P::激走印, 332, 1, Kind::Byte},       {P::芝適性コード, 333, 1, Kind::Byte},
        {P::ダ適性コード, 334, 1, Kind::Byte},
    };
    return columns;
}

// A field by its column's kind: 0 for no number, and for a number the column cannot hold.
QVariant ColumnValue(const QString& field, Kind kind) {
    switch (kind) {
        case Kind::Single: {
            const std::optional<double> number = text::toNumber(field);
            return number ? float(*number) : 0.0f;
        }
        case Kind::Byte:
            // ローテーション is three bytes wide but of kind Byte, so a text such as "300" fails the
            // range check and becomes 0.
            return int(FieldNumber(field, kByte).value_or(0));
        case Kind::Int16:
            return int(FieldNumber(field, kInt16).value_or(0));
        case Kind::Int32:
            return int(FieldNumber(field, kInt32).value_or(0));
    }
    return 0;
}

}  // namespace

std::optional<JrdbRaceKey> JrdbKeyOf(const QByteArray& record) {
    // The first eight bytes hold the key: "05241211" splits into "05", "24", "1", "2" and "11",
    // giving racecourse 5, year 2024, meeting 1, day 2 and race 11. The texts stay in the key
    // beside the numbers.
    JrdbRaceKey key{text::field(record, 0, 2), text::field(record, 2, 2), text::field(record, 4, 1),
                    text::field(record, 5, 1), text::field(record, 6, 2)};
    const std::optional<int64_t> venue = FieldNumber(key.venueText, kByte);
    const std::optional<int> year = JrdbYear(key.yearText);
    const std::optional<int64_t> meeting = FieldNumber(key.meetingText, kByte);
    const std::optional<int64_t> day = FieldNumber(key.dayText, kByte);
    const std::optional<int64_t> raceNo = FieldNumber(key.raceText, kByte);
    if (!venue || !year || !meeting || !day || !raceNo) return std::nullopt;
    key.venue = int(*venue);
    key.year = *year;
    key.meeting = int(*meeting);
    key.day = int(*day);
    key.raceNo = int(*raceNo);
    return key;
}

std::vector<std::pair<db::Field, QVariant>> JrdbColumnValues(const QByteArray& record, bool kyc) {
    std::vector<std::pair<db::Field, QVariant>> values;
    for (const std::span<const Column> columns : {SharedColumns(), KycColumns()}) {
        // The mark table comes last, so leaving the loop here drops just the marks. They lie at
        // bytes 326 to 334, while a KYB record ends after 328 bytes.
        if (columns.data() == KycColumns().data() && !kyc) break;
        for (const Column& column : columns)
            values.emplace_back(
                column.field,
                ColumnValue(text::field(record, column.offset, column.width), column.kind));
    }
    return values;
}

namespace {

QString MissingRaceText(const JrdbRaceKey& key) {
    // Apart from the racecourse name, which is looked up by code, the parts are shown as the
    // record spells them, so the year appears with its two digits.
    return core::VenueNameFromCode(key.venue).toString() + key.yearText + QStringLiteral("年 ") +
           key.meetingText + QStringLiteral("回 ") + key.dayText + QStringLiteral("日目") +
           key.raceText + QStringLiteral("ﾚｰｽの出馬表ﾃﾞｰﾀがありません\r\n") +
           QStringLiteral("JRDBファイルを読み込む前に出馬表か成績詳細を読み込んでください");
}

// A horse that 競走馬 still names by a number (a registration before its master record)
// takes the record's name.
void NameHorse(const QByteArray& record) {
    const std::optional<int64_t> code = FieldNumber(text::field(record, 10, 8), kInt32);
    if (!code) return;
    db::TableCursor& horses = core::OpenCursor(core::HorseTable);
    // A horse without a row is left alone; this reader adds none to 競走馬.
    if (!horses.seek({int(*code)})) return;
    const QString stored = horses.value(core::fields::競走馬::馬名).toString();
    // Narrowing first lets a number stored in full-width digits count as one too. A stored name
    // that is not numeric is kept, whatever the record says.
    if (!text::isNumeric(text::toNarrow(stored))) return;
    horses.edit();
    horses.set(core::fields::競走馬::馬名, TrimAllSpaces(text::field(record, 18, 36)));
    horses.update();
}

ReadResult ImportJrdb(const ReaderContext& context, int recordLength, bool kyc) {
    RecordFile file(context, recordLength);
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    db::TableCursor& papers = core::OpenCursor(core::ExpertPaperTable);
    // The five-part seek below needs this index: its values must come in the order racecourse,
    // year, meeting, day, race number. The switch lasts until the function returns, by whichever
    // path.
    const core::IndexSwitch byMeeting(races, QStringLiteral("回次キー"));
    while (const std::optional<QByteArray> record = file.next()) {
        if (!file.complete(*record)) break;  // a fragment at the end of the file
        if (!FieldNumber(text::field(*record, 0, 2), kByte)) continue;  // blank or filler
        const std::optional<JrdbRaceKey> key = JrdbKeyOf(*record);
        const std::optional<int64_t> horseNo = FieldNumber(text::field(*record, 8, 2), kInt16);
        // Checked before the race is looked up, so a record with an unreadable key or horse number
        // is skipped and does not end the import with the missing-race messages.
        if (!key || !horseNo) continue;

        if (!races.seek({key->venue, key->year, key->meeting, key->day, key->raceNo})) {
            context.messages.show(MissingRaceText(*key));
            context.messages.show(context.name + QStringLiteral("は読み飛ばされました"));
            return ReadResult::partly();
        }
        // 専門誌 is keyed by date, but the record's key has only year, meeting and day of the
        // meeting. The date therefore has to come from the race row, and without that row nothing
        // can be stored.
        const QVariant date = races.value(core::fields::出馬表::日付);
        const QVariant venue = races.value(core::fields::出馬表::場コード);
        const QVariant raceNo = races.value(core::fields::出馬表::レースＮＯ);

        NameHorse(*record);

        // A later record for the same runner updates the row instead of adding a second one. The
        // four key fields are set on a new row only, since a found row already holds them.
        if (papers.seek({date, venue, raceNo, int(*horseNo)})) {
            papers.edit();
        } else {
            papers.addNew();
            papers.set(P::日付, date);
            papers.set(P::場コード, venue);
            papers.set(P::レースNO, raceNo);
            papers.set(P::馬番, int(*horseNo));
        }
        // Every listed column is written, also on an existing row, so an unreadable field replaces
        // the stored value with 0. A KYB record does not list the marks and leaves those of an
        // existing row as they are.
        for (const auto& [field, value] : JrdbColumnValues(*record, kyc)) papers.set(field, value);
        papers.update();
    }
    return file.result();
}

}  // namespace

std::optional<int> JrdbYear(const QString& twoDigits) {
    const std::optional<int64_t> yy = text::toInteger(twoDigits);
    // The limits keep the sum below within 1950 to 2049; a negative or three-digit value makes the
    // whole key fail.
    if (!yy || *yy < 0 || *yy > 99) return std::nullopt;
    return int(*yy >= 50 ? 1900 + *yy : 2000 + *yy);
}

ReadResult ImportJrdbKyb(const ReaderContext& context) {
    return ImportJrdb(context, kJrdbKybLength, false);
}

ReadResult ImportJrdbKyc(const ReaderContext& context) {
    return ImportJrdb(context, kJrdbKycLength, true);
}

}  // namespace ta::import
