#include "listing.h"

#include "schema.h"

#include <QRegularExpression>

namespace ta::core::schema {
namespace {

QString TypeText(const db::FieldDecl& f) {
    switch (f.type) {
        case db::FieldType::Byte:
            return QStringLiteral("Byte");
        case db::FieldType::Int16:
            return QStringLiteral("Int16");
        case db::FieldType::Int32:
            return QStringLiteral("Int32");
        case db::FieldType::Single:
            return QStringLiteral("Single");
        case db::FieldType::Double:
            return QStringLiteral("Double");
        case db::FieldType::Text:
            return QStringLiteral("Text(%1)").arg(f.size);
        case db::FieldType::LongText:
            return QStringLiteral("LongText");
        case db::FieldType::Boolean:
            return QStringLiteral("Boolean");
        case db::FieldType::Date:
            return QStringLiteral("Date");
        case db::FieldType::AutoNumber:
            return QStringLiteral("AutoNumber");
    }
    return {};
}

QString DefaultText(const db::FieldDecl& f) {
    return f.defaultValue.isValid() ? f.defaultValue.toString() : QStringLiteral("Null");
}

// Splits 単勝票数12 into (単勝票数, 12); names without trailing digits give -1.
std::pair<QString, int> Numbered(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^(.*\\D)(\\d+)$"));
    const auto m = re.match(name);
    if (!m.hasMatch() || m.captured(2).startsWith(u'0')) return {name, -1};
    return {m.captured(1), m.captured(2).toInt()};
}

bool SameKind(const db::FieldDecl& a, const db::FieldDecl& b) {
    return a.type == b.type && a.size == b.size && DefaultText(a) == DefaultText(b);
}

void ListFields(QString& out, const db::TableDecl& t) {
    out += QStringLiteral("| Field | Type | Default |\n|---|---|---|\n");
    for (size_t i = 0; i < t.fields.size();) {
        const auto [prefix, first] = Numbered(t.fields[i].name);
        size_t j = i + 1;
        if (first >= 0) {
            while (j < t.fields.size() && SameKind(t.fields[i], t.fields[j]) &&
                   Numbered(t.fields[j].name) == std::pair(prefix, first + int(j - i)))
                ++j;
        }
        const QString name = j - i > 2
                                 ? t.fields[i].name + QStringLiteral(" … ") + t.fields[j - 1].name
                                 : t.fields[i].name;
        if (j - i <= 2) j = i + 1;
        out += QStringLiteral("| %1 | %2 | %3 |\n")
                   .arg(name, TypeText(t.fields[i]), DefaultText(t.fields[i]));
        i = j;
    }
}

void ListIndexes(QString& out, const db::TableDecl& t) {
    if (t.indexes.empty()) {
        out += QStringLiteral("\nNo index.\n");
        return;
    }
    out += QStringLiteral("\nIndexes:\n");
    for (const db::IndexDecl& index : t.indexes) {
        QStringList columns;
        for (const db::IndexColumn& c : index.columns)
            columns << (c.descending ? c.field + QStringLiteral(" DESC") : c.field);
        QString kind = index.primary  ? QStringLiteral(", primary")
                       : index.unique ? QStringLiteral(", unique")
                                      : QString();
        out += QStringLiteral("- %1 (%2)%3\n").arg(index.name, columns.join(u", "), kind);
    }
}

}  // namespace

QString SchemaListing() {
    QString out = QStringLiteral(
        "# Database schema\n\n"
        "Generated from the declaration in src/core/schema by tools/schema_listing; do not edit.\n"
        "A series such as `ラップタイム1 … ラップタイム18` is one field per number, all alike.\n"
        "Fields added by the schema upgrade stand last in their tables.\n");
    for (const db::DatabaseDecl* d : AllSchemas()) {
        out += QStringLiteral("\n## %1\n").arg(d->fileName);
        for (const db::TableDecl& t : d->tables) {
            out += QStringLiteral("\n### %1\n\n").arg(t.name);
            ListFields(out, t);
            ListIndexes(out, t);
        }
    }
    return out;
}

}  // namespace ta::core::schema
