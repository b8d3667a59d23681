// The race criteria: the fragment each one adds, and each refusal with its focus.
#include "builder_cases.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ta::screens::statistics;
using ta::test::BuildCleared;
using ta::test::BuilderCase;
using ta::test::ExpectCases;
using ta::test::SetValues;
using ta::test::T;

TEST(StatsRaceCriteria, ListsBecomeCodes) {
    ExpectCases({
        {"venue", [](auto& v) { v.JYOU = T("東京"); }, "出馬表.場コード = 5"},
        {"grade: two blanks", [](auto& v) { v.grade = T("Ｇ１"); }, "出馬表.グレード =  1"},
        {"race type", [](auto& v) { v.syubetu = T("サラ系３歳"); }, "出馬表.競走種別 = 11"},
        {"condition", [](auto& v) { v.jyouken = T("未勝利"); }, "出馬表.競走条件 = 703"},
        {"weight rule", [](auto& v) { v.jyuuryou = T("定量"); }, "出馬表.重量種別 = 4"},
        {"race symbol is a text", [](auto& v) { v.kigou = T("(指定)"); },
         "出馬表.競走記号 = 'A01'"},
        {"going", [](auto& v) { v.babajyoutai = T("良"); }, "出馬表.馬場状態 = 1"},
        {"weather", [](auto& v) { v.tenkou = T("晴"); }, "出馬表.天候 = 1"},
        {"unknown name compares with 0", [](auto& v) { v.JYOU = T("どこか"); },
         "出馬表.場コード = 0"},
        {"track in detail",
         [](auto& v) {
             v.syousai = true;
             v.trak = T("芝・左");
         },
         "出馬表.トラック = 11"},
        {"turf", [](auto& v) { v.trak = T("芝"); }, "出馬表.トラック < 23"},
        {"dirt", [](auto& v) { v.trak = T("ダート"); },
         "(出馬表.トラック > 22 AND 出馬表.トラック < 51)"},
        {"jumps", [](auto& v) { v.trak = T("障害"); }, "出馬表.トラック > 50"},
    });
}

TEST(StatsRaceCriteria, NumbersAndTheirChecks) {
    ExpectCases({
        {"meeting", [](auto& v) { v.kai = T("3"); }, "出馬表.回次 = 3"},
        {"meeting as a plain number", [](auto& v) { v.kai = T(" +03 "); }, "出馬表.回次 = 3"},
        {"meeting 0 accepted", [](auto& v) { v.kai = T("0"); }, "出馬表.回次 = 0"},
        {"meeting not a number", [](auto& v) { v.kai = T("1a"); }, "", "回の入力が不正です", "kai"},
        {"hex is no number", [](auto& v) { v.kai = T("&H1"); }, "", "回の入力が不正です", "kai"},
        {"exponent is no number", [](auto& v) { v.niti = T("1e3"); }, "", "日の入力が不正です",
         "niti"},
        {"day", [](auto& v) { v.niti = T("8"); }, "出馬表.日次 = 8"},
        {"race 1", [](auto& v) { v.race = T("1"); }, "出馬表.レースＮＯ = 1"},
        {"race 12", [](auto& v) { v.race = T("12"); }, "出馬表.レースＮＯ = 12"},
        {"race 0", [](auto& v) { v.race = T("0"); }, "", "レースNOの入力が不正です", "race"},
        {"race 13", [](auto& v) { v.race = T("13"); }, "", "レースNOの入力が不正です", "race"},
        {"race 12.5 rounds to 12", [](auto& v) { v.race = T("12.5"); }, "出馬表.レースＮＯ = 12.5"},
        {"race x", [](auto& v) { v.race = T("x"); }, "", "レースNOの入力が不正です", "race"},
        {"race name", [](auto& v) { v.kyousoumei = T("ダービー"); },
         "instr_nocase(出馬表.特別競走名, 'ダービー') <> 0"},
        {"race name with apostrophes", [](auto& v) { v.kyousoumei = T("O'Brien') OR ('1"); },
         "instr_nocase(出馬表.特別競走名, 'O''Brien'') OR (''1') <> 0"},
        {"distance", [](auto& v) { v.kyori = T("1600"); }, "出馬表.距離 =1600"},
        {"full-width digits", [](auto& v) { v.kyori = T("１６００"); }, "出馬表.距離 =1600"},
        {"full-width meeting", [](auto& v) { v.kai = T("３"); }, "出馬表.回次 = 3"},
        {"distance range",
         [](auto& v) {
             v.hani2 = true;
             v.kyori = T("1600");
             v.kyori2 = T("1600");
         },
         "出馬表.距離 >=1600 AND 出馬表.距離 <=1600"},
        {"distance from",
         [](auto& v) {
             v.hani2 = true;
             v.kyori = T("1200");
         },
         "出馬表.距離 >=1200"},
        {"distance to",
         [](auto& v) {
             v.hani2 = true;
             v.kyori2 = T("2000");
         },
         "出馬表.距離 <=2000"},
        {"distance reversed",
         [](auto& v) {
             v.hani2 = true;
             v.kyori = T("2000");
             v.kyori2 = T("1600");
         },
         "", "距離の入力が不正です", "kyori"},
        {"distance second bad",
         [](auto& v) {
             v.hani2 = true;
             v.kyori2 = T("abc");
         },
         "", "距離の入力が不正です", "kyori"},
        {"second box ignored without range",
         [](auto& v) {
             v.kyori = T("1000");
             v.kyori2 = T("zz");
         },
         "出馬表.距離 =1000"},
        {"runners", [](auto& v) { v.tousuu = T("16"); }, "出馬表.出走頭数 = 16"},
        {"runners compared as numbers",
         [](auto& v) {
             v.hani3 = true;
             v.tousuu = T("9");
             v.tousuu2 = T("10");
         },
         "出馬表.出走頭数 >=9 AND 出馬表.出走頭数 <=10"},
        {"runners reversed",
         [](auto& v) {
             v.hani3 = true;
             v.tousuu = T("18");
             v.tousuu2 = T("10");
         },
         "", "出走頭数の入力が不正です", "tousuu"},
        {"runners only second bad",
         [](auto& v) {
             v.hani3 = true;
             v.tousuu2 = T("x");
         },
         "", "出走頭数の入力が不正です", "tousuu2"},
        {"runners first bad",
         [](auto& v) {
             v.hani3 = true;
             v.tousuu = T("x");
             v.tousuu2 = T("3");
         },
         "", "出走頭数の入力が不正です", "tousuu"},
    });
}

TEST(StatsRaceCriteria, Dates) {
    const char* bad = "日付の入力が不正です";
    ExpectCases({
        {"one day",
         [](auto& v) {
             v.nen = T("2024");
             v.tuki = T("1");
             v.HI = T("6");
         },
         "出馬表.日付 =  20240106"},
        {"a year", [](auto& v) { v.nen = T("2023"); },
         "(出馬表.日付 >=  20230101 AND 出馬表.日付 <= 20231231)"},
        {"a year in full-width digits", [](auto& v) { v.nen = T("２０２３"); },
         "(出馬表.日付 >=  20230101 AND 出馬表.日付 <= 20231231)"},
        {"February of a leap year",
         [](auto& v) {
             v.nen = T("2024");
             v.tuki = T("2");
         },
         "(出馬表.日付 >=  20240201 AND 出馬表.日付 <= 20240229)"},
        {"February",
         [](auto& v) {
             v.nen = T("2023");
             v.tuki = T("2");
         },
         "(出馬表.日付 >=  20230201 AND 出馬表.日付 <= 20230228)"},
        {"April",
         [](auto& v) {
             v.nen = T("2023");
             v.tuki = T("4");
         },
         "(出馬表.日付 >=  20230401 AND 出馬表.日付 <= 20230430)"},
        {"August",
         [](auto& v) {
             v.nen = T("2023");
             v.tuki = T("08");
         },
         "(出馬表.日付 >=  20230801 AND 出馬表.日付 <= 20230831)"},
        {"February 2100 is counted as 29 days",
         [](auto& v) {
             v.nen = T("2100");
             v.tuki = T("2");
         },
         "", bad, "nen"},
        {"two-digit year",
         [](auto& v) {
             v.nen = T("98");
             v.tuki = T("3");
             v.HI = T("1");
         },
         "出馬表.日付 =  19980301"},
        {"month without year", [](auto& v) { v.tuki = T("3"); }, "", bad, "nen"},
        {"day without month",
         [](auto& v) {
             v.nen = T("2024");
             v.HI = T("3");
         },
         "", bad, "nen"},
        {"30 February",
         [](auto& v) {
             v.nen = T("2024");
             v.tuki = T("2");
             v.HI = T("30");
         },
         "", bad, "nen"},
        {"month 13",
         [](auto& v) {
             v.nen = T("2024");
             v.tuki = T("13");
         },
         "", bad, "nen"},
        {"letters", [](auto& v) { v.nen = T("20x4"); }, "", bad, "nen"},
        {"span of days",
         [](auto& v) {
             v.hani = true;
             v.nen = T("2024");
             v.tuki = T("1");
             v.HI = T("6");
             v.NEN2 = T("2024");
             v.TUKI2 = T("3");
             v.HI2 = T("31");
         },
         "(出馬表.日付 >=  20240106 AND 出馬表.日付 <= 20240331)"},
        {"span to a month's end",
         [](auto& v) {
             v.hani = true;
             v.nen = T("2024");
             v.NEN2 = T("2024");
             v.TUKI2 = T("6");
         },
         "(出馬表.日付 >=  20240101 AND 出馬表.日付 <= 20240630)"},
        {"span to a year's end",
         [](auto& v) {
             v.hani = true;
             v.nen = T("2022");
             v.NEN2 = T("2023");
         },
         "(出馬表.日付 >=  20220101 AND 出馬表.日付 <= 20231231)"},
        {"span without end",
         [](auto& v) {
             v.hani = true;
             v.nen = T("2022");
         },
         "(出馬表.日付 >=  20220101 AND 出馬表.日付 <= 30000101)"},
        {"span without start",
         [](auto& v) {
             v.hani = true;
             v.NEN2 = T("2022");
         },
         "(出馬表.日付 >=  19010101 AND 出馬表.日付 <= 20221231)"},
        {"span start after end accepted",
         [](auto& v) {
             v.hani = true;
             v.nen = T("2024");
             v.NEN2 = T("2020");
         },
         "(出馬表.日付 >=  20240101 AND 出馬表.日付 <= 20201231)"},
        {"span end February 1900",
         [](auto& v) {
             v.hani = true;
             v.nen = T("1899");
             v.NEN2 = T("1900");
             v.TUKI2 = T("2");
         },
         "", bad, "NEN2"},
        {"span end day without month",
         [](auto& v) {
             v.hani = true;
             v.nen = T("2020");
             v.NEN2 = T("2021");
             v.HI2 = T("2");
         },
         "", bad, "NEN2"},
        {"bad start before the end is read",
         [](auto& v) {
             v.hani = true;
             v.tuki = T("2");
             v.NEN2 = T("x");
         },
         "", bad, "nen"},
    });
}

TEST(StatsRaceCriteria, OrderOfTheGroup) {
    ExpectCases(
        {{"every criterion in order",
          [](auto& v) {
              v.JYOU = T("東京");
              v.kai = T("1");
              v.niti = T("2");
              v.race = T("11");
              v.nen = T("2024");
              v.grade = T("Ｇ１");
              v.syubetu = T("サラ系３歳");
              v.jyouken = T("未勝利");
              v.kyousoumei = T("杯");
              v.jyuuryou = T("定量");
              v.kigou = T("(指定)");
              v.babajyoutai = T("良");
              v.tenkou = T("晴");
              v.trak = T("芝");
              v.kyori = T("2400");
              v.tousuu = T("18");
          },
          "出馬表.場コード = 5 AND 出馬表.回次 = 1 AND 出馬表.日次 = 2 AND 出馬表.レースＮＯ = 11 "
          "AND "
          "(出馬表.日付 >=  20240101 AND 出馬表.日付 <= 20241231) AND 出馬表.グレード =  1 AND "
          "出馬表.競走種別 = 11 AND 出馬表.競走条件 = 703 AND instr_nocase(出馬表.特別競走名, "
          "'杯') <> 0 "
          "AND "
          "出馬表.重量種別 = 4 AND 出馬表.競走記号 = 'A01' AND 出馬表.馬場状態 = 1 AND 出馬表.天候 "
          "= 1 AND "
          "出馬表.トラック < 23 AND 出馬表.距離 =2400 AND 出馬表.出走頭数 = 18"}});
}

}  // namespace
