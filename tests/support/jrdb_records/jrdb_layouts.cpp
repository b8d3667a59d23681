/*
 * Describes two fixed-width record formats as named byte ranges and starts test records on them.
 * Both formats share the fields up to byte 167; the longer one adds a run of one-byte marks near
 * its end. JrdbRecord fills in the fields that identify race and horse, and the caller sets the
 * rest by name.
 */
#include "jrdb_layouts.h"

#include <vector>

namespace ta::import::test {
namespace {

using ta::test::records::FieldLayout;
using ta::test::records::Fill;
using ta::test::records::Layout;

std::vector<FieldLayout> SharedFields() {
    std::vector<FieldLayout> fields = {
        {QStringLiteral("course"), 0, 2, Fill::Zeros},
        {QStringLiteral("year"), 2, 2, Fill::Text},
        {QStringLiteral("meeting"), 4, 1, Fill::Text},
        {QStringLiteral("day"), 5, 1, Fill::Text},
        {QStringLiteral("race"), 6, 2, Fill::Zeros},
        {QStringLiteral("horse_number"), 8, 2, Fill::Zeros},
        {QStringLiteral("horse_code"), 10, 8, Fill::Zeros},
        {QStringLiteral("horse_name"), 18, 36, Fill::Text},
    };
    // Offsets count bytes from 0, and each field must end before the next begins: 人気指数 at 139 with
    // width 5 ends where 調教指数 starts, at 144. Bytes 69 to 83 and those from 168 on have no named
    // field here.
    const struct {
        const char* name;
        int offset;
        int width;
    } columns[] = {
        {"ＩＤＭ", 54, 5},
        {"騎手指数", 59, 5},
        {"情報指数", 64, 5},
        {"総合指数", 84, 5},
        {"脚質", 89, 1},
        {"距離適正", 90, 1},
        {"上昇度", 91, 1},
        {"ローテーション", 92, 3},
        {"基準オッズ", 95, 5},
        {"基準人気順位", 100, 2},
        {"複勝オッズ", 102, 5},
        {"基準複勝人気順位", 107, 2},
        {"特定情報◎", 109, 3},
        {"特定情報○", 112, 3},
        {"特定情報▲", 115, 3},
        {"特定情報△", 118, 3},
        {"特定情報×", 121, 3},
        {"総合情報◎", 124, 3},
        {"総合情報○", 127, 3},
        {"総合情報▲", 130, 3},
        {"総合情報△", 133, 3},
        {"総合情報×", 136, 3},
        {"人気指数", 139, 5},
        {"調教指数", 144, 5},
        {"厩舎指数", 149, 5},
        {"調教矢印コード", 154, 1},
        {"厩舎評価コード", 155, 1},
        {"騎手期待連対率", 156, 4},
        {"激走指数", 160, 3},
        {"蹄コード", 163, 2},
        {"重適正コード", 165, 1},
        {"クラスコード", 166, 2},
    };
    for (const auto& c : columns)
        fields.push_back({QString::fromUtf8(c.name), c.offset, c.width, Fill::Number});
    return fields;
}

}  // namespace

const Layout& KybLayout() {
    // The static is built on the first call, and later calls return the same object.
    static const Layout layout(328, SharedFields(), QByteArray("\r\n"));
    return layout;
}

const Layout& KycLayout() {
    static const Layout layout = [] {
        std::vector<FieldLayout> fields = SharedFields();
        // The marks sit side by side, one byte each, so their order in the list sets their
        // offsets: 総合印 is at 326, IDM印 at 327 and the ninth, ダ適性コード, at 334.
        int offset = 326;
        for (const char* mark : {"総合印", "IDM印", "情報印", "騎手印", "厩舎印", "調教印",
                                 "激走印", "芝適性コード", "ダ適性コード"})
            fields.push_back({QString::fromUtf8(mark), offset++, 1, Fill::Number});
        return Layout(348, std::move(fields), QByteArray("\r\n"));
    }();
    return layout;
}

ta::test::records::Record JrdbRecord(const Layout& layout, int course, const char* yy, int meeting,
                                     int day, int race, int horse) {
    ta::test::records::Record record(layout);
    // The horse code depends on the horse number alone: number 3 gives 19100003 in whichever race,
    // so records of different races with the same number describe the same horse unless the caller
    // sets another code.
    record.set(u"course", course)
        .set(u"year", yy)
        .set(u"meeting", meeting)
        .set(u"day", day)
        .set(u"race", race)
        .set(u"horse_number", horse)
        .set(u"horse_code", 19100000 + horse);
    return record;
}

}  // namespace ta::import::test
