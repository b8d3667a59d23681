// The code names an export keeps: each code looked up once, codes of other types or other
// tables kept apart, and the text the lookup's value shows.
#include "output/export/code_names.h"

#include "core/convert/field_value.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

int g_calls = 0;

QVariant Echo(const QVariant& code) {
    ++g_calls;
    if (code.isNull()) return QStringLiteral("－－");
    return code.typeId() == QMetaType::QString ? QVariant(u'"' + code.toString() + u'"')
                                               : QVariant(code.toInt() * 10);
}
QVariant Other(const QVariant& code) {
    ++g_calls;
    return code.isNull() ? QVariant(false) : QVariant(QStringLiteral("other"));
}

TEST(CodeNames, EachCodeOnceByTypeAndTable) {
    CodeNames names;
    g_calls = 0;
    const struct {
        CodeNames::Lookup lookup;
        QVariant code;
        int callsAfter;
    } cases[] = {
        {Echo, 1, 1},          {Echo, 1, 1},           {Echo, QStringLiteral("1"), 2},
        {Echo, QVariant(), 3}, {Echo, QString(), 4},   {Echo, 1.5, 5},
        {Other, 1, 6},         {Other, QVariant(), 7}, {Echo, QStringLiteral("1"), 7},
        {Other, 1, 7},         {Echo, 2, 8},
    };
    for (const auto& c : cases) {
        const QString shown = names.of(c.lookup, c.code);
        const int calls = g_calls;
        EXPECT_EQ(shown, core::FieldText(c.lookup(c.code))) << c.code.toString().toStdString();
        g_calls = calls;
        EXPECT_EQ(g_calls, c.callsAfter) << c.code.toString().toStdString();
    }
}

// A code held as an int shows as the same code in a variant, each looked up once.
TEST(CodeNames, IntCodesOnceByTable) {
    CodeNames names;
    g_calls = 0;
    const struct {
        CodeNames::Lookup lookup;
        int code;
        int callsAfter;
    } cases[] = {{Echo, 1, 1},  {Echo, 1, 1},  {Other, 1, 2}, {Echo, 0, 3},
                 {Echo, -7, 4}, {Other, 1, 4}, {Echo, 0, 4}};
    for (const auto& c : cases) {
        const QString shown = names.of(c.lookup, c.code);
        const int calls = g_calls;
        EXPECT_EQ(shown, names.of(c.lookup, QVariant(c.code))) << c.code;
        g_calls = calls;
        EXPECT_EQ(g_calls, c.callsAfter) << c.code;
    }
}

}  // namespace
}  // namespace ta::output
