/*
 * Builds the ordered list of schema upgrade steps and, from that same list, works backwards to the
 * layout that older files had. Additions are looked up in the declared schema and copied from it,
 * while dropped fields and tables are spelled out here because the declaration does not have to
 * hold them. The list is built on first use and shared by the functions below, so a changed step
 * alters both the upgrade and the reconstructed older layouts.
 */
#include "upgrade_steps.h"

#include "schema.h"

#include <stdexcept>

namespace ta::core::schema {
namespace {

using db::FieldType;

const QString kSystem = QStringLiteral("qss.mdb");
const QString kRace = QStringLiteral("qmm.mdb");
const QString kVotes = QStringLiteral("qhh.mdb");

// Throws when a step names a table that the declaration lacks, so a mismatch between the two shows
// as soon as the list is built. The file must be one that SchemaForFile knows, because its result
// is dereferenced directly.
const db::TableDecl& Declared(const QString& file, const QString& table) {
    const db::TableDecl* t = FindTable(*SchemaForFile(file), table);
    if (!t) throw std::logic_error("upgrade step on an undeclared table");
    return *t;
}

class StepList {
public:
    void add(const QString& file, const char* table, std::initializer_list<const char*> fields) {
        for (const char* f : fields) add(file, table, QString::fromUtf8(f));
    }
    // The step takes a copy of the whole declared field, so type, size and default follow the
    // declaration and are not repeated here.
    void add(const QString& file, const char* table, const QString& field) {
        const db::TableDecl& t = Declared(file, QString::fromUtf8(table));
        const db::FieldDecl* decl = FindField(t, field);
        if (!decl) throw std::logic_error("upgrade adds an undeclared field");
        steps.push_back({StepKind::AddField, file, t.name, *decl, {}});
    }
    void addIndex(const QString& file, const char* table, const char* index) {
        const db::TableDecl& t = Declared(file, QString::fromUtf8(table));
        const db::IndexDecl* decl = FindIndex(t, QString::fromUtf8(index));
        if (!decl) throw std::logic_error("upgrade adds an undeclared index");
        steps.push_back({StepKind::AddIndex, file, t.name, {}, *decl});
    }
    // No lookup here: the caller supplies the old type, and size and default stay at 0 and empty.
    void drop(const QString& file, const char* table, FieldType oldType,
              std::initializer_list<const char*> fields) {
        for (const char* f : fields)
            steps.push_back({StepKind::DropField,
                             file,
                             QString::fromUtf8(table),
                             {QString::fromUtf8(f), oldType, 0, {}},
                             {}});
    }
    void dropTable(const QString& file, const char* table) {
        steps.push_back({StepKind::DropTable, file, QString::fromUtf8(table), {}, {}});
    }
    // The step carries the name alone; going through Declared rejects an undeclared table and
    // takes over the declared spelling.
    void createTable(const QString& file, const char* table) {
        steps.push_back(
            {StepKind::CreateTable, file, Declared(file, QString::fromUtf8(table)).name, {}, {}});
    }
    std::vector<UpgradeStep> steps;
};

std::vector<UpgradeStep> Build() {
    StepList s;
    s.add(kRace, "専門誌",
          {"総合印", "IDM印", "情報印", "騎手印", "厩舎印", "調教印", "激走印", "芝適性コード",
           "ダ適性コード"});
    s.add(kSystem, "調教状態", {"調教併せフラグ", "調教併せ"});
    s.add(kRace, "競走成績", {"増減"});
    // The range has to stay within the 出力 series declared for レジストリ, 1 to 122; a higher number
    // without a declared field would throw.
    for (int n = 1; n <= 122; ++n) s.add(kSystem, "レジストリ", QStringLiteral("出力%1").arg(n));
    s.add(
        kSystem, "レジストリ",
        {"出力140", "本紙名", "穴名", "展開名", "人気名", "タイム名", "テキスト名", "ツールバー"});
    s.add(kRace, "出馬表", {"拡連6"});
    s.addIndex(kRace, "馬記号", "馬記号キー");
    s.add(kRace, "騎手", {"見習区分"});
    s.add(kSystem, "グリッド", {"カラム36"});
    s.drop(kRace, "出馬表", FieldType::Double, {"本賞金7"});
    s.drop(kRace, "出馬表", FieldType::Int32, {"付加金5"});
    s.drop(kRace, "出馬表", FieldType::Byte, {"仮柵位置"});
    s.drop(kRace, "出馬表", FieldType::Int16, {"連勝人気1", "連勝人気2"});
    s.drop(kRace, "競走成績", FieldType::Int16, {"４ハロン", "馬体重増減"});
    // The temporary byte arrays live until the end of each call, and drop copies the names into
    // QStrings before that.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray k = QByteArray::number(n);
        s.drop(kVotes, "票数1", FieldType::Int32, {QByteArray("複勝最大票数" + k).constData()});
        s.drop(kVotes, "票数1", FieldType::Byte, {QByteArray("複勝最大票数馬番" + k).constData()});
    }
    for (int n = 1; n <= 3; ++n) {
        const QByteArray k = QByteArray::number(n);
        s.drop(kVotes, "票数1", FieldType::Int32, {QByteArray("複勝最低票数" + k).constData()});
        s.drop(kVotes, "票数1", FieldType::Byte, {QByteArray("複勝最低票数馬番" + k).constData()});
    }
    // Each pass drops six fields: for n = 3 these are 拡連最大票数馬番31 and 32, 拡連最大票数3, 拡連最低票数3, then
    // 拡連最低票数馬番31 and 32. OlderLayout appends them in this same order.
    for (int n = 3; n >= 1; --n) {
        const QByteArray k = QByteArray::number(n);
        s.drop(kVotes, "票数4", FieldType::Byte,
               {QByteArray("拡連最大票数馬番" + k + "1").constData(),
                QByteArray("拡連最大票数馬番" + k + "2").constData()});
        s.drop(kVotes, "票数4", FieldType::Int32,
               {QByteArray("拡連最大票数" + k).constData(),
                QByteArray("拡連最低票数" + k).constData()});
        s.drop(kVotes, "票数4", FieldType::Byte,
               {QByteArray("拡連最低票数馬番" + k + "1").constData(),
                QByteArray("拡連最低票数馬番" + k + "2").constData()});
    }
    for (const char* t : {"馬_コメント", "付加リスト", "調教コメント"}) s.dropTable(kSystem, t);
    s.createTable(kSystem, "馬コメント");
    s.add(kSystem, "マーク馬", {"ランク"});
    s.createTable(kSystem, "解析中基本タイム");
    // steps is a member, not a local variable, so without the move it would be copied.
    return std::move(s.steps);
}

}  // namespace

const std::vector<UpgradeStep>& UpgradeSteps() {
    static const std::vector<UpgradeStep> steps = Build();
    return steps;
}

// Undoes the steps on a copy of the declared table. For 票数4, declared with 日付 alone, the 18
// dropped fields come back and give 19; マーク馬 loses ランク and keeps two.
db::TableDecl OlderLayout(const QString& fileName, const db::TableDecl& current) {
    db::TableDecl older = current;
    for (const UpgradeStep& step : UpgradeSteps()) {
        if (step.fileName.compare(fileName, Qt::CaseInsensitive) != 0 ||
            step.table.compare(current.name, Qt::CaseInsensitive) != 0)
            continue;
        switch (step.kind) {
            case StepKind::AddField:
                std::erase_if(older.fields,
                              [&](const db::FieldDecl& f) { return f.name == step.field.name; });
                break;
            case StepKind::AddIndex:
                std::erase_if(older.indexes,
                              [&](const db::IndexDecl& i) { return i.name == step.index.name; });
                break;
            case StepKind::DropField:
                older.fields.push_back(step.field);
                break;
            // Steps on whole tables leave the fields alone, so a table that the upgrade creates
            // comes back in its current layout.
            case StepKind::DropTable:
            case StepKind::CreateTable:
                break;
        }
    }
    return older;
}

// These tables have no declaration to copy, so each gets a single Int32 field and no index. A file
// without DropTable steps yields an empty list.
std::vector<db::TableDecl> ObsoleteTables(const QString& fileName) {
    std::vector<db::TableDecl> tables;
    for (const UpgradeStep& step : UpgradeSteps())
        if (step.kind == StepKind::DropTable &&
            step.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            tables.push_back(
                {step.table, {{QStringLiteral("馬コード"), FieldType::Int32, 0, {}}}, {}});
    return tables;
}

}  // namespace ta::core::schema
