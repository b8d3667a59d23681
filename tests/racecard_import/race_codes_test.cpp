// The service's race codes against the system's: every listed case that matters, each
// unlisted one with its message and its default.

#include "import/readers/race_codes.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <functional>

namespace ta::import {
namespace {

struct CodeCase {
    const char16_t* code;
    int expected;
    const char16_t* message;  // empty: no message
};

void Check(const std::function<int(QStringView, ui::Messages&)>& convert,
           std::initializer_list<CodeCase> cases) {
    for (const CodeCase& c : cases) {
        ui::ScriptedMessages messages;
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(convert(code, messages), c.expected) << code.toStdString();
        const QString message = QString::fromUtf16(c.message);
        if (message.isEmpty())
            EXPECT_TRUE(messages.texts().isEmpty()) << code.toStdString();
        else
            EXPECT_EQ(messages.texts(), QStringList{message}) << code.toStdString();
    }
}

TEST(RaceCodes, Venue) {
    Check(ConvertVenueCode,
          {
              {u"08", 1, u""},
              {u"09", 2, u""},
              {u"06", 3, u""},
              {u"07", 4, u""},
              {u"04", 5, u""},
              {u"05", 6, u""},
              {u"02", 7, u""},
              {u"00", 8, u""},
              {u"01", 9, u""},
              {u"03", 10, u""},
              {u"10", 44, u""},
              {u"14", 32, u""},
              {u"18", 31, u""},
              {u"33", 35, u""},
              {u"40", 61, u""},
              {u"41", 60, u""},
              {u"42", 30, u""},
              // Listed, but no racecourse of the system: out of range, no message.
              {u"17", 117, u""},
              {u"43", 143, u""},
              {u"71", 171, u""},
              {u"90", 190, u""},
              {u"91", 191, u""},
              {u"99", 199, u""},
              {u"0A", 255, u"競馬場コードエラー：0A"},
              {u"  ", 255, u"競馬場コードエラー：  "},
              {u"72", 255, u"競馬場コードエラー：72"},
              {u"8 ", 255, u"競馬場コードエラー：8 "},
          });
}

TEST(RaceCodes, RaceType) {
    Check(ConvertRaceTypeCode, {
                                   {u"0", 30, u""},
                                   {u"1", 11, u""},
                                   {u"4", 14, u""},
                                   {u"5", 21, u""},
                                   {u"7", 23, u""},
                                   {u"A", 24, u""},
                                   {u"8", 18, u""},
                                   {u"9", 19, u""},
                                   {u"a", 99, u"競走種別コードエラー：a"},
                                   {u" ", 99, u"競走種別コードエラー： "},
                               });
}

TEST(RaceCodes, Condition) {
    Check(ConvertConditionCode, {
                                    {u"00001", 701, u""},
                                    {u"00002", 702, u""},
                                    {u"00003", 703, u""},
                                    {u"00004", 999, u""},
                                    {u"03000", 3, u""},
                                    {u"16000", 16, u""},
                                    {u"20000", 20, u""},
                                    {u"01000", 0, u"条件コードエラー：01000"},
                                    {u"02000", 0, u"条件コードエラー：02000"},
                                    {u"21000", 0, u"条件コードエラー：21000"},
                                    {u"     ", 0, u"条件コードエラー：     "},
                                    {u"16 00", 0, u"条件コードエラー：16 00"},
                                });
}

TEST(RaceCodes, Grade) {
    const auto second = [](QStringView code, ui::Messages& m) {
        return ConvertGradeCode(u"9", code, m);  // the first code is not used
    };
    Check(second, {
                      {u" ", 0, u""},
                      {u"0", 1, u""},
                      {u"1", 2, u""},
                      {u"2", 3, u""},
                      {u"3", 6, u""},
                      {u"4", 7, u""},
                      {u"5", 8, u""},
                      {u"6", 0, u"グレードエラー：6"},
                  });
}

TEST(RaceCodes, WeightGoingWeather) {
    Check(ConvertWeightTypeCode, {
                                     {u"  ", 0, u""},
                                     {u"00", 2, u""},
                                     {u"01", 3, u""},
                                     {u"02", 1, u""},
                                     {u"03", 4, u""},
                                     {u"90", 5, u""},
                                     {u"04", 0, u"重量種別エラー：04"},
                                 });
    Check(ConvertGoingCode, {
                                {u"0", 1, u""},
                                {u"3", 4, u""},
                                {u"4", 0, u"馬場エラー：4"},
                                {u" ", 0, u"馬場エラー： "},
                            });
    Check(ConvertWeatherCode, {
                                  {u"0", 1, u""},
                                  {u"4", 5, u""},
                                  {u"5", 7, u""},
                                  {u"6", 0, u"天候エラー：6"},
                              });
}

TEST(RaceCodes, RaceSymbol) {
    struct Case {
        const char16_t* code;
        const char16_t* expected;
        bool message;
    };
    for (const Case& c : std::initializer_list<Case>{{u"  ", u"000", false},
                                                     {u"01", u"M00", false},
                                                     {u"03", u"020", false},
                                                     {u"10", u"A20", false},
                                                     {u"13", u"A01", false},
                                                     {u"21", u"001", false},
                                                     {u"28", u"030", false},
                                                     {u"29", u"N00", false},
                                                     {u"30", u"001", false},
                                                     {u"33", u"040", false},
                                                     {u"35", u"000", false},
                                                     {u"36", u"999", true},
                                                     {u" 1", u"999", true}}) {
        ui::ScriptedMessages messages;
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(ConvertRaceSymbolCode(code, messages), QString::fromUtf16(c.expected));
        EXPECT_EQ(messages.texts(),
                  c.message ? QStringList{QStringLiteral("競走記号変換コードエラー：") + code}
                            : QStringList{});
    }
}

TEST(RaceCodes, Track) {
    struct Case {
        int jump;
        int course;
        int expected;
        const char16_t* message;
    };
    for (const Case& c : std::initializer_list<Case>{
             {0, 0, 24, u""},
             {1, 0, 52, u""},
             {0, 10, 23, u""},
             {1, 15, 56, u""},
             {0, 20, 29, u""},
             {0, 100, 17, u""},
             {1, 101, 55, u""},
             {0, 102, 20, u""},
             {1, 104, 51, u""},
             {0, 105, 21, u""},
             {1, 106, 57, u""},
             {0, 110, 11, u""},
             {0, 111, 12, u""},
             {0, 112, 14, u""},
             {1, 112, 57, u""},
             {0, 115, 15, u""},
             {0, 120, 10, u""},
             // A flat race on course 113 gets a jump code, as the table has it.
             {0, 113, 53, u""},
             {1, 113, 53, u""},
             {1, 20, 54, u"トラックコードエラー： 20"},
             {0, 15, 17, u"トラックコードエラー： 15"},
             {0, 130, 17, u"トラックコードエラー： 130"},
             {1, 120, 54, u"トラックコードエラー： 120"}}) {
        ui::ScriptedMessages messages;
        EXPECT_EQ(ConvertTrackCode(c.jump, c.course, messages), c.expected) << c.course;
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }
}

TEST(RaceCodes, TrackFromRecordDigits) {
    struct Case {
        const char16_t* digits;
        int expected;
        const char16_t* message;
    };
    for (const Case& c :
         std::initializer_list<Case>{{u"11 ", 11, u""},  // a blank units digit counts as 0
                                     {u"113", 53, u""},
                                     {u"1A0", 17, u"トラックコードエラー：1A0"},
                                     {u"   ", 17, u"トラックコードエラー：   "}}) {
        ui::ScriptedMessages messages;
        EXPECT_EQ(ConvertTrackCode(0, QString::fromUtf16(c.digits), messages), c.expected);
        const QString message = QString::fromUtf16(c.message);
        EXPECT_EQ(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }
}

}  // namespace
}  // namespace ta::import
