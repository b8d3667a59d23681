// Names in code held to the declaration: every field handle names a declared field of its
// table, and every SQL text written in the program prepares against the declared schema.
//
// The SQL check reads the sources under src/ itself, so a screen's new SQL is covered the day
// it is written, as long as it is one literal (adjacent literals join, as the compiler joins
// them) with bound parameters: a text that begins SELECT, INSERT, UPDATE, DELETE or REPLACE
// is prepared as it stands, one that begins FROM (a row mapper's) as "SELECT 1 FROM …". SQLite
// refuses an unknown table or column at prepare time. Texts put together with arg() (%1)
// are the storage layer's own and are left out.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "core/schema/fields.h"
#include "core/schema/schema.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace ta;

namespace {

const db::TableDecl* DeclaredTable(QStringView name) {
    for (const db::DatabaseDecl* file : core::schema::AllSchemas())
        if (const db::TableDecl* t = core::schema::FindTable(*file, name.toString())) return t;
    return nullptr;
}

TEST(FieldHandles, EveryHandleNamesADeclaredFieldInItsTablesOwnSpelling) {
    QSet<QString> tables;
    for (const db::FieldList* list : core::fields::AllFieldLists()) {
        const QString table = list->table().toString();
        EXPECT_FALSE(tables.contains(table)) << "two lists for " << table.toStdString();
        tables.insert(table);
        const db::TableDecl* decl = DeclaredTable(list->table());
        ASSERT_NE(decl, nullptr) << table.toStdString();
        EXPECT_EQ(decl->name, table) << "spelled as declared";
        QSet<QString> seen;
        for (QStringView name : list->names()) {
            const std::string where = (table + u'.' + name.toString()).toStdString();
            EXPECT_FALSE(seen.contains(name.toString())) << where << " listed twice";
            seen.insert(name.toString());
            const db::FieldDecl* field = core::schema::FindField(*decl, name.toString());
            ASSERT_NE(field, nullptr) << where;
            EXPECT_EQ(field->name, name.toString()) << where << ": spelled as declared";
        }
    }
}

TEST(FieldHandles, AHandleKnowsItsTableAndName) {
    const db::Field f = core::fields::出馬表::レースＮＯ;
    EXPECT_EQ(f.table(), u"出馬表");
    EXPECT_EQ(f.name(), u"レースＮＯ");
    EXPECT_EQ(f.list, &core::fields::出馬表::kFields);
    EXPECT_NE(core::fields::出馬表::日付.slot, core::fields::出馬表::場コード.slot);
}

// ---- SQL texts of the program ----

struct SqlText {
    QString file;
    int line = 0;
    QString text;
};

// The string literals of a C++ source, adjacent ones joined; comments and character
// literals are skipped, escapes decoded as far as SQL needs.
std::vector<SqlText> Literals(const QString& file, const QString& source) {
    std::vector<SqlText> out;
    const qsizetype n = source.size();
    qsizetype i = 0;
    int line = 1;
    bool joining = false;  // the last token was a literal
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < n) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (source.mid(i, 2) == u"//") {
            while (i < n && source[i] != u'\n') ++i;
            continue;
        }
        if (source.mid(i, 2) == u"/*") {
            const qsizetype end = source.indexOf(u"*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(source.mid(i, stop - i).count(u'\n'));
            i = stop;
            continue;
        }
        if (c == u'\'' && (i == 0 || !isIdent(source[i - 1]))) {  // not a digit separator
            ++i;
            while (i < n && source[i] != u'\'') i += source[i] == u'\\' ? 2 : 1;
            ++i;
            joining = false;
            continue;
        }
        // A literal: an optional prefix (u8, u, U, L, R) and the opening quote.
        qsizetype q = i;
        while (q < n && q - i < 3 &&
               (source[q] == u'u' || source[q] == u'8' || source[q] == u'U' || source[q] == u'L' ||
                source[q] == u'R'))
            ++q;
        const bool prefixOk = q == i || i == 0 || !isIdent(source[i - 1]);
        if (q < n && source[q] == u'"' && prefixOk) {
            const bool raw = q > i && source[q - 1] == u'R';
            QString text;
            const int startLine = line;
            if (raw) {
                const qsizetype open = source.indexOf(u'(', q);
                const QString close = u')' + source.mid(q + 1, open - q - 1) + u'"';
                const qsizetype end = source.indexOf(close, open);
                text = source.mid(open + 1, end - open - 1);
                line += int(text.count(u'\n'));
                i = end + close.size();
            } else {
                i = q + 1;
                while (i < n && source[i] != u'"') {
                    if (source[i] == u'\\' && i + 1 < n) {
                        const QChar e = source[i + 1];
                        text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                        i += 2;
                    } else {
                        text += source[i++];
                    }
                }
                ++i;
            }
            if (joining && !out.empty())
                out.back().text += text;
            else
                out.push_back({file, startLine, text});
            joining = true;
            continue;
        }
        joining = false;
        ++i;
    }
    return out;
}

std::vector<SqlText> ProgramSqlTexts() {
    static const QRegularExpression statement(
        QStringLiteral(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|FROM)\s)"));
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    // The keywords alone begin a text that the storage layer completes at run time.
    static const QRegularExpression keywordsOnly(
        QStringLiteral(R"(^\s*(SELECT|DELETE FROM|INSERT INTO|UPDATE|FROM)\s*$)"));
    std::vector<SqlText> texts;
    QDirIterator it(QStringLiteral(TA_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (SqlText& s :
             Literals(path.mid(int(qstrlen(TA_SOURCE_DIR)) + 1), QString::fromUtf8(f.readAll()))) {
            const auto m = statement.match(s.text);
            if (!m.hasMatch() || s.text.contains(placeholder) ||
                keywordsOnly.match(s.text).hasMatch())
                continue;
            if (m.captured(1) == u"FROM") s.text = QStringLiteral("SELECT 1 ") + s.text.trimmed();
            texts.push_back(std::move(s));
        }
    }
    return texts;
}

// SQLite takes a double-quoted name that matches no column for a text literal, so a misspelt
// "レースNO" would prepare and compare with a constant. Brackets name a column or fail.
QString Bracketed(const QString& sql) {
    QString out;
    bool inText = false, inName = false;
    for (const QChar c : sql) {
        if (c == u'\'' && !inName) inText = !inText;
        if (c == u'"' && !inText) {
            out += inName ? u']' : u'[';
            inName = !inName;
            continue;
        }
        out += c;
    }
    return out;
}

std::string Prepared(db::Database& database, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const QString text = Bracketed(sql);
    const int rc = sqlite3_prepare16_v2(database.handle(), text.utf16(), -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK ? std::string() : sqlite3_errmsg(database.handle());
}

TEST(SqlTexts, TheScannerJoinsAdjacentLiteralsAndSkipsComments) {
    const QString source = QStringLiteral(
        "// \"SELECT in a comment\"\n"
        "auto a = QStringLiteral(\"SELECT \\\"日付\\\" \"\n"
        "    \"FROM \\\"出馬表\\\"\");  /* \"not\" */ char c = '\"'; int k = 1'000;\n"
        "auto b = u\"x\"; auto r = R\"(raw \"text\")\";\n");
    const std::vector<SqlText> got = Literals(QStringLiteral("t.cpp"), source);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, QStringLiteral("SELECT \"日付\" FROM \"出馬表\""));
    EXPECT_EQ(got[0].line, 2);
    EXPECT_EQ(got[1].text, QStringLiteral("x"));
    EXPECT_EQ(got[2].text, QStringLiteral("raw \"text\""));
}

TEST(SqlTexts, EverySqlTextOfTheProgramPreparesAgainstTheDeclaredSchema) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Database database;
    database.open(dir.filePath(QStringLiteral("all.mdb")), QString(), db::OpenMode::ReadWrite,
                  {.create = true});
    for (const db::DatabaseDecl* file : core::schema::AllSchemas()) database.createSchema(*file);

    const std::vector<SqlText> texts = ProgramSqlTexts();
    // The scan finds the program's SQL at all (the pass and the import hold a dozen).
    EXPECT_GE(texts.size(), 10u);
    for (const SqlText& s : texts)
        EXPECT_EQ(Prepared(database, s.text), "")
            << s.file.toStdString() << ":" << s.line << "\n  " << s.text.toStdString();
}

TEST(SqlTexts, AnUnknownColumnFailsToPrepare) {
    // What the check above rests on.
    QTemporaryDir dir;
    db::Database database;
    database.open(dir.filePath(QStringLiteral("qmm.mdb")), QString(), db::OpenMode::ReadWrite,
                  {.create = true});
    database.createSchema(core::schema::RaceSchema());
    EXPECT_EQ(
        Prepared(database,
                 QStringLiteral("SELECT \"日付\" FROM \"出馬表\" WHERE \"レースＮＯ\" = 'a\"b'")),
        "");
    for (const char* sql :
         {"SELECT \"日付\" FROM \"出馬表\" WHERE \"レースNO\" = ?",
          "UPDATE \"競走成績\" SET \"タイム指数２\" = ?", "SELECT 1 FROM \"出馬表x\""})
        EXPECT_NE(Prepared(database, QString::fromUtf8(sql)), "") << sql;
}

}  // namespace
