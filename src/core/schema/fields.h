/*
 * Turns lists of field names into one namespace of compile-time field handles per table, through
 * macros that take other macros as arguments. TA_FIELD_TABLES pairs each table with its list and
 * applies T to the pair. With TA_TABLE_FIELDS as T, a list is expanded twice: first into the name
 * array, then into one handle per name, looked up in the FieldList over that array. AllFieldLists
 * runs the same table macro with another T to gather the lists.
 */
#pragma once
// Field handles of the tables that code names, one list per table, each name in the table's
// own spelling (レースＮＯ in 出馬表, レースNO in 基本タイム). A test checks every listed name
// against the declaration beside this file. A field joins its table's list when code first
// names it; a new table joins TA_FIELD_TABLES.
//
//   cursor.value(fields::出馬表::日付)

#include "platform/db/field.h"

#include <vector>

// A list names each field with F(name), or with N(id, "name") where the name is no C++ name
// (it starts with a digit).
#define TA_FIELD_NAME(f) QStringView(u"" #f),
// The id plays no part here; only the text goes into kNames. The empty u"" joins with the literal
// after it and makes the whole a UTF-16 string.
#define TA_FIELD_NAME_N(id, text) QStringView(u"" text),
// The constant is constexpr, so the lookup by name happens at compile time. It needs kFields
// declared before it in the same namespace.
#define TA_FIELD_HANDLE(f) inline constexpr db::Field f = kFields.field(u"" #f);
// N(ハロン3, "３ハロン") gives a handle that code calls ハロン3 and that stands for the field ３ハロン.
#define TA_FIELD_HANDLE_N(id, text) inline constexpr db::Field id = kFields.field(u"" text);
// One LIST feeds both the array and the handles, so neither can hold a name the other lacks. The
// namespace takes the table's name, which lets 日付 and other shared names exist once per table.
#define TA_TABLE_FIELDS(table, LIST)                                                \
    namespace table {                                                               \
    inline constexpr QStringView kNames[] = {LIST(TA_FIELD_NAME, TA_FIELD_NAME_N)}; \
    inline constexpr db::FieldList kFields{u"" #table, kNames};                     \
    LIST(TA_FIELD_HANDLE, TA_FIELD_HANDLE_N)                                        \
    }

// One field list a table, as the lists read best.
// clang-format off
#define TA_RACE_CARD_FIELDS(F, N) \
    F(日付) F(場コード) F(レースＮＯ) F(特別競走名) F(グレード) F(競走種別) F(競走記号) \
    F(競走条件) F(重量種別) F(トラック) F(コース) F(距離) F(出走頭数) \
    F(更新フラグ) F(ペース) F(月) N(着1馬コード, "1着馬コード") N(着2馬コード, "2着馬コード") \
    F(年) F(回次) F(日次) F(競走名略称) F(第ｎ回) F(発走時刻) F(推定タイム_良) F(推定タイム_不良) \
    F(頭数区分) F(天候) F(馬場状態) F(QRVペース) F(単勝1) \
    F(ラップタイム1) F(ラップタイム2) F(ラップタイム3) F(ラップタイム4) F(ラップタイム5) F(ラップタイム6) F(ラップタイム7) F(ラップタイム8) F(ラップタイム9) \
    F(ラップタイム10) F(ラップタイム11) F(ラップタイム12) F(ラップタイム13) F(ラップタイム14) F(ラップタイム15) F(ラップタイム16) F(ラップタイム17) F(ラップタイム18)
// ３ハロン and ４角位値取り start with a digit and so need an id; in 前３ハロン the digit stands inside the name,
// and F is enough.
#define TA_RESULT_FIELDS(F, N) F(日付) F(馬コード) F(騎手コード) F(調教師コード) \
    F(場コード) F(レースＮＯ) F(馬番) F(枠番) F(重賞) F(斤量) F(ブリンカー) F(見習区分) \
    F(出馬表印) F(入線着順) F(確定着順) F(異常区分コード) F(タイム) F(レコード指数) \
    F(着差コード) F(馬体重) F(単勝人気) F(増減) F(単勝オッズ) N(ハロン3, "３ハロン") \
    F(前３ハロン) F(本紙) N(角4位値取り, "４角位値取り") F(脚質) F(脚質2) F(コーナー1) \
    F(コーナー2) F(コーナー3) F(コーナー4) F(タイム指数)
// The order differs from the one in schema_race.cpp; the handles are looked up by name.
#define TA_HORSE_FIELDS(F, N) \
    F(馬コード) F(馬名) F(招待区分) F(現役) F(父馬コード) F(母馬コード) F(母父馬コード) \
    F(生年月日) F(馬主コード) \
    F(調教師コード) F(生産者コード) F(品種コード) F(性別コード) F(毛色コード) F(産地コード) \
    F(馬記号コード) F(母母馬コード) F(地域コード) F(母母父コード) F(母母母コード)
// 見習区分 stands here and in 競走成績, as two handles in two namespaces.
#define TA_JOCKEY_FIELDS(F, N) F(騎手コード) F(騎手名) F(東西コード) F(現役) F(生年月日) \
    F(カタカナ) F(初免許年) F(所属調教師) F(見習区分)
#define TA_TRAINER_FIELDS(F, N) F(調教師コード) F(調教師名) F(東西コード) F(現役) F(生年月日) \
    F(カタカナ) F(初免許年)
#define TA_MARKED_HORSE_FIELDS(F, N) F(マーク馬コード) F(マーク日付) F(ランク)
#define TA_ADDED_TIME_FIELDS(F, N) F(付加タイム) F(日付) F(場コード) F(レースNO) F(馬番)
#define TA_MARGIN_FIELDS(F, N) F(着差) F(着差コード)
// The letters of ＴＯＰ and ＬＥＦＴ are full-width, and code that uses the handles must write them so.
#define TA_SCREEN_SIZE_FIELDS(F, N) F(画面ID) F(ＴＯＰ) F(ＬＥＦＴ) F(縦) F(横)
#define TA_GRID_FIELDS(F, N) F(グリッド数) F(一覧ID)
// The names behind F8 to F1 begin with a full-width digit. The run goes from F3 straight to F1.
#define TA_TRAINING_STATE_FIELDS(F, N) \
    F(馬番) F(調教番号) F(場所) F(コース) F(馬場) N(F8, "８Ｆ") N(F7, "７Ｆ") N(F6, "６Ｆ") N(F5, "５Ｆ") \
    N(F4, "４Ｆ") N(F3, "３Ｆ") N(F1, "１Ｆ") F(回った位置) F(脚色) F(調教矢印) F(調教例外) \
    F(調教併せフラグ) F(調教併せ) F(調教騎乗者) F(調教日付) \
    F(年月日) F(場コード) F(レースNO)
// Each numbered field is listed singly because each needs its own handle. A digit at the end of a
// name is allowed in C++, so F serves.
#define TA_ANALOG_FIELDS(F, N) F(日付) F(場コード) F(レースNO) F(馬番) F(不利1) F(不利2) F(不利3) \
    F(不利4) \
    F(位置1) F(位置2) F(位置3) F(位置4) F(位置5) F(位置6) F(位置7) F(位置8) F(位置9)
// The 経過見出し fields form two sets of nine, as many in each set as there are 経過 fields.
#define TA_RACE_STATE_FIELDS(F, N) F(日付) F(場コード) F(レースNO) \
    F(経過見出し1_1) F(経過見出し1_2) F(経過見出し1_3) F(経過見出し1_4) F(経過見出し1_5) F(経過見出し1_6) F(経過見出し1_7) F(経過見出し1_8) F(経過見出し1_9) \
    F(経過見出し2_1) F(経過見出し2_2) F(経過見出し2_3) F(経過見出し2_4) F(経過見出し2_5) F(経過見出し2_6) F(経過見出し2_7) F(経過見出し2_8) F(経過見出し2_9) \
    F(経過1) F(経過2) F(経過3) F(経過4) F(経過5) F(経過6) F(経過7) F(経過8) F(経過9) \
    F(発走状況1) F(発走状況2) F(発走状況3) F(発走状況4) F(発走状況5) F(発走状況6)
// Serves 確率タイム as it stands and also opens the 確率本紙 list, so a field added here appears in both.
#define TA_RANK_RATE_FIELDS(F, N) F(単勝率) F(連帯率) F(複勝率) \
    F(条件区分) F(頭数区分) F(レース区分) F(出目)
// F and N are passed on to the inner list, so its names expand in the same way as the four added
// here.
#define TA_MAIN_PICK_RATE_FIELDS(F, N) TA_RANK_RATE_FIELDS(F, N) \
    F(レース数) F(単勝数) F(連帯数) F(複勝数)
#define TA_QUINELLA_PATTERN_FIELDS(F, N) F(条件区分) F(頭数区分) F(レース区分)
// Belongs to no table itself: it is the common part of the 展開 and 馬番順 lists, which add 脚質 and 馬番.
#define TA_FLOW_VALUE_FIELDS(F, N) F(展開値) F(場コード) F(トラックコード) F(距離)
#define TA_RACE_FLOW_FIELDS(F, N) TA_FLOW_VALUE_FIELDS(F, N) F(脚質)
#define TA_HORSE_NUMBER_ORDER_FIELDS(F, N) TA_FLOW_VALUE_FIELDS(F, N) F(馬番)
#define TA_JOCKEY_RATE_WORK_FIELDS(F, N) F(騎手コード) F(日付) F(勝率)
#define TA_BASE_TIME_FIELDS(F, N) F(日付) F(場コード) F(レースNO) F(基本タイム) F(標準タイム)
// レースＮＯ is full-width here and レースNO half-width in the lists around it. They are different
// identifiers and different field names.
#define TA_RESULT_SUMMARY_FIELDS(F, N) F(日付) F(場コード) F(レースＮＯ)
#define TA_WIN_VOTES_FIELDS(F, N) F(日付) F(場コード) F(レースNO) F(単勝票数合計)
#define TA_QUINELLA_VOTES_FIELDS(F, N) F(日付) F(場コード) F(レースNO) F(馬番連勝票数合計)
// ＩＤＭ is full-width but IDM印 is not, as the table declares them. The ids numbered 1 to 5 follow
// the marks ◎ ○ ▲ △ × in that order, since such marks cannot stand in a C++ name.
#define TA_EXPERT_PAPER_FIELDS(F, N) \
    F(馬番) F(総合印) F(IDM印) F(情報印) F(騎手印) F(厩舎印) F(調教印) F(激走印) F(芝適性コード) \
    F(ダ適性コード) F(基準オッズ) F(複勝オッズ) F(脚質) F(距離適正) F(調教矢印コード) \
    F(厩舎評価コード) F(蹄コード) F(重適正コード) F(上昇度) F(ローテーション) F(騎手期待連対率) \
    F(総合指数) F(ＩＤＭ) F(情報指数) F(騎手指数) F(厩舎指数) F(調教指数) F(激走指数) F(人気指数) \
    F(基準人気順位) F(基準複勝人気順位) \
    N(特定情報1, "特定情報◎") N(特定情報2, "特定情報○") N(特定情報3, "特定情報▲") \
    N(特定情報4, "特定情報△") N(特定情報5, "特定情報×") \
    N(総合情報1, "総合情報◎") N(総合情報2, "総合情報○") N(総合情報3, "総合情報▲") \
    N(総合情報4, "総合情報△") N(総合情報5, "総合情報×") F(クラスコード) \
    F(日付) F(場コード) F(レースNO)
// The code tables: a name and its code.
#define TA_SIRE_FIELDS(F, N) F(父名コード) F(父名)
#define TA_DAM_FIELDS(F, N) F(母名コード) F(母名)
#define TA_OWNER_FIELDS(F, N) F(馬主コード) F(馬主)
#define TA_BREEDER_FIELDS(F, N) F(生産者コード) F(生産者)
#define TA_BREEDING_AREA_FIELDS(F, N) F(産地コード) F(産地)
#define TA_COAT_COLOR_FIELDS(F, N) F(毛色コード) F(毛色)
#define TA_SEX_FIELDS(F, N) F(性別コード) F(性別)
#define TA_HORSE_SYMBOL_FIELDS(F, N) F(馬記号コード) F(馬記号)
// The code is called 競馬場コード in this table, but 場コード in the race tables.
#define TA_VENUE_FIELDS(F, N) F(競馬場コード) F(競馬場)
// The table and one of its fields share a name, so the handle is fields::トラック::トラック; the other
// code tables follow the same pattern.
#define TA_TRACK_FIELDS(F, N) F(トラックコード) F(トラック)
#define TA_RACE_TYPE_FIELDS(F, N) F(競走種別コード) F(競走種別)
#define TA_RACE_CONDITION_FIELDS(F, N) F(競走条件コード) F(競走条件)
// Has a third field, the symbol's class, on which the class base value depends.
#define TA_RACE_SYMBOL_FIELDS(F, N) F(競走記号コード) F(競走記号) F(記号区分)
#define TA_WEIGHT_RULE_FIELDS(F, N) F(重量種別コード) F(重量種別)
#define TA_GRADE_FIELDS(F, N) F(グレードコード) F(グレード)
#define TA_WEATHER_FIELDS(F, N) F(天候コード) F(天候)
#define TA_GOING_FIELDS(F, N) F(馬場状態コード) F(馬場状態)
#define TA_ABNORMALITY_FIELDS(F, N) F(異常区分コード) F(異常区分)
#define TA_EAST_WEST_FIELDS(F, N) F(東西コード) F(東西)
#define TA_RUNNING_STYLE_FIELDS(F, N) F(脚質コード) F(脚質)
#define TA_BREED_FIELDS(F, N) F(品種コード) F(品種)
#define TA_BLINKER_FIELDS(F, N) F(ブリンカーコード) F(ブリンカー)

// A table left out here gets no handles and is missing from AllFieldLists.
#define TA_FIELD_TABLES(T) \
    T(出馬表, TA_RACE_CARD_FIELDS) \
    T(競走成績, TA_RESULT_FIELDS) \
    T(競走馬, TA_HORSE_FIELDS) \
    T(騎手, TA_JOCKEY_FIELDS) \
    T(調教師, TA_TRAINER_FIELDS) \
    T(マーク馬, TA_MARKED_HORSE_FIELDS) \
    T(付加タイム, TA_ADDED_TIME_FIELDS) \
    T(着差, TA_MARGIN_FIELDS) \
    T(画面サイズ, TA_SCREEN_SIZE_FIELDS) \
    T(グリッド, TA_GRID_FIELDS) \
    T(調教状態, TA_TRAINING_STATE_FIELDS) \
    T(専門誌, TA_EXPERT_PAPER_FIELDS) \
    T(父名, TA_SIRE_FIELDS) \
    T(母名, TA_DAM_FIELDS) \
    T(馬主, TA_OWNER_FIELDS) \
    T(生産者, TA_BREEDER_FIELDS) \
    T(産地, TA_BREEDING_AREA_FIELDS) \
    T(毛色, TA_COAT_COLOR_FIELDS) \
    T(性別, TA_SEX_FIELDS) \
    T(馬記号, TA_HORSE_SYMBOL_FIELDS) \
    T(競馬場, TA_VENUE_FIELDS) \
    T(トラック, TA_TRACK_FIELDS) \
    T(競走種別, TA_RACE_TYPE_FIELDS) \
    T(競走条件, TA_RACE_CONDITION_FIELDS) \
    T(競走記号, TA_RACE_SYMBOL_FIELDS) \
    T(重量種別, TA_WEIGHT_RULE_FIELDS) \
    T(グレード, TA_GRADE_FIELDS) \
    T(天候, TA_WEATHER_FIELDS) \
    T(馬場状態, TA_GOING_FIELDS) \
    T(異常区分, TA_ABNORMALITY_FIELDS) \
    T(東西, TA_EAST_WEST_FIELDS) \
    T(脚質, TA_RUNNING_STYLE_FIELDS) \
    T(品種, TA_BREED_FIELDS) \
    T(ブリンカー, TA_BLINKER_FIELDS) \
    T(アナログ, TA_ANALOG_FIELDS) \
    T(レース状態, TA_RACE_STATE_FIELDS) \
    T(確率タイム, TA_RANK_RATE_FIELDS) \
    T(確率本紙, TA_MAIN_PICK_RATE_FIELDS) \
    T(馬連買目, TA_QUINELLA_PATTERN_FIELDS) \
    T(展開, TA_RACE_FLOW_FIELDS) \
    T(馬番順, TA_HORSE_NUMBER_ORDER_FIELDS) \
    T(騎手確率ワーク, TA_JOCKEY_RATE_WORK_FIELDS) \
    T(基本タイム, TA_BASE_TIME_FIELDS) \
    T(競走成績まとめ, TA_RESULT_SUMMARY_FIELDS) \
    T(票数1, TA_WIN_VOTES_FIELDS) \
    T(票数3, TA_QUINELLA_VOTES_FIELDS)
// clang-format on

namespace ta::core::fields {

// Expands to one namespace per table. The handles are inline, so files that include this header
// share one definition of each.
TA_FIELD_TABLES(TA_TABLE_FIELDS)

// Every list above, for the test that holds them to the declaration.
const std::vector<const db::FieldList*>& AllFieldLists();

}  // namespace ta::core::fields
