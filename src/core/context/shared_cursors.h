#pragma once
// The 47 shared table cursors in their opening order: cursor, table, database, index.
// One list serves the declarations of the cursor globals, their opening and the tests.
// Every cursor rests on 主キー (マーク馬: PrimaryKey); a routine that switches one to another
// index sets it back before it returns.

#define TA_SHARED_CURSORS(X)                                          \
    X(ResultTable, "競走成績", Race, "主キー")                        \
    X(RaceCardTable, "出馬表", Race, "主キー")                        \
    X(ResultSummaryTable, "競走成績まとめ", System, "主キー")         \
    X(HorseTable, "競走馬", Race, "主キー")                           \
    X(SireTable, "父名", Race, "主キー")                              \
    X(OwnerTable, "馬主", Race, "主キー")                             \
    X(BreederTable, "生産者", Race, "主キー")                         \
    X(BreedingAreaTable, "産地", Race, "主キー")                      \
    X(CoatColorTable, "毛色", Race, "主キー")                         \
    X(DamTable, "母名", Race, "主キー")                               \
    X(TrainerTable, "調教師", Race, "主キー")                         \
    X(JockeyTable, "騎手", Race, "主キー")                            \
    X(SexTable, "性別", Race, "主キー")                               \
    X(GradeTable, "グレード", Race, "主キー")                         \
    X(TrackTable, "トラック", Race, "主キー")                         \
    X(RaceSymbolTable, "競走記号", Race, "主キー")                    \
    X(HorseSymbolTable, "馬記号", Race, "主キー")                     \
    X(RaceTypeTable, "競走種別", Race, "主キー")                      \
    X(VenueTable, "競馬場", Race, "主キー")                           \
    X(WeightRuleTable, "重量種別", Race, "主キー")                    \
    X(RaceConditionTable, "競走条件", Race, "主キー")                 \
    X(WeatherTable, "天候", Race, "主キー")                           \
    X(AbnormalityTable, "異常区分", Race, "主キー")                   \
    X(GoingTable, "馬場状態", Race, "主キー")                         \
    X(MarginTable, "着差", Race, "主キー")                            \
    X(TrainingStateTable, "調教状態", System, "主キー")               \
    X(RaceStateTable, "レース状態", System, "主キー")                 \
    X(RaceFlowTable, "展開", System, "主キー")                        \
    X(HorseNumberOrderTable, "馬番順", System, "主キー")              \
    X(Votes1Table, "票数1", Votes, "主キー")                          \
    X(Votes3Table, "票数3", Votes, "主キー")                          \
    X(EastWestTable, "東西", Race, "主キー")                          \
    X(TimeProbabilityTable, "確率タイム", System, "主キー")           \
    X(MainPickProbabilityTable, "確率本紙", System, "主キー")         \
    X(QuinellaPatternTable, "馬連買目", System, "主キー")             \
    X(GridLayoutTable, "グリッド", System, "主キー")                  \
    X(JockeyProbabilityWorkTable, "騎手確率ワーク", System, "主キー") \
    X(BaseTimeTable, "基本タイム", System, "主キー")                  \
    X(RunningStyleTable, "脚質", Race, "主キー")                      \
    X(ScreenSizeTable, "画面サイズ", System, "主キー")                \
    X(AddedTimeTable, "付加タイム", System, "主キー")                 \
    X(AddValueTable, "加算値", System, "主キー")                      \
    X(ExpertPaperTable, "専門誌", Race, "主キー")                     \
    X(AnalogTable, "アナログ", System, "主キー")                      \
    X(HorseCommentTable, "馬コメント", System, "主キー")              \
    X(RaceCommentTable, "レース_コメント", System, "主キー")          \
    X(MarkedHorseTable, "マーク馬", System, "PrimaryKey")
