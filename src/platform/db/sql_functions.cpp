// Scalar functions that the list and statistics queries call as the old engine offered them:
// isnumeric, cint, iif, strconv and instr_nocase. SQLite 3.15 has none of them built in.
#include "internal.h"

#include "platform/text/text.h"

#include <cmath>

namespace ta::db::detail {
namespace {

QString textOf(sqlite3_value* v) {
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(v));
    return p ? QString::fromUtf16(p, sqlite3_value_bytes16(v) / 2) : QString();
}

// The number a value stands for: stored numbers as they are, texts by the strict test.
std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
            return text::toNumber(textOf(v));
        default:
            return std::nullopt;
    }
}

// isnumeric(x): 1 or 0; Null is not a number.
void isNumericFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, numberOf(argv[0]) ? 1 : 0);
}

// cint(x): the nearest whole number, a half to the even neighbour. Not a number gives Null
// rather than an error, because iif evaluates both branches.
void cintFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto n = numberOf(argv[0]);
    if (!n || !std::isfinite(*n)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, text::roundHalfEven(*n));
}

// iif(condition, then, else): Null and 0 take the else branch.
void iifFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto n = numberOf(argv[0]);
    sqlite3_result_value(ctx, n && *n != 0 ? argv[1] : argv[2]);
}

// strconv(text, mode): 4 the wide form, 8 the narrow form; other modes leave the text.
void strconvFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = textOf(argv[0]);
    const int mode = sqlite3_value_int(argv[1]);
    if (mode == 4)
        s = text::toWide(s);
    else if (mode == 8)
        s = text::toNarrow(s);
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// instr_nocase(text, part): the 1-based place of part in text, 0 when it does not occur, Null
// when either is Null. Blind to the case of every letter, full-width Latin included (ｓ = Ｓ),
// as the old engine's text compare was; widths and kana stay distinct.
void instrNoCaseFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    const qsizetype at = text.indexOf(textOf(argv[1]), 0, Qt::CaseInsensitive);
    // Counted in characters, as instr counts them, not in UTF-16 units.
    sqlite3_result_int64(ctx, at < 0 ? 0 : QStringView(text).first(at).toUcs4().size() + 1);
}

}  // namespace

void registerSqlFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "isnumeric", 1, flags, nullptr, isNumericFn, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "cint", 1, flags, nullptr, cintFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "iif", 3, flags, nullptr, iifFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "strconv", 2, flags, nullptr, strconvFn, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "instr_nocase", 2, flags, nullptr, instrNoCaseFn, nullptr,
                               nullptr, nullptr);
}

}  // namespace ta::db::detail
