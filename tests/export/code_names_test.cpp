// The code names an export keeps: each code looked up once, codes of other types or other
// tables kept apart, and the text the lookup's value shows.
#include "output/export/code_names.h"

#include "core/convert/field_value.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

template <typename Code>
struct Case {
    CodeNames::Lookup lookup;
    Code code;
    int callsAfter;  // lookups made so far
};

// Each case's text as its lookup shows the code, the lookup made only for a code not asked.
template <typename Code>
void ExpectEachOnce(CodeNames& names, std::initializer_list<Case<Code>> cases) {
    g_calls = 0;
    for (const auto& c : cases) {
        const QString shown = names.of(c.lookup, c.code);
        const int calls = g_calls;
        EXPECT_EQ(shown, core::FieldText(c.lookup(QVariant(c.code))))
            << QVariant(c.code).toString().toStdString();
        g_calls = calls;
        EXPECT_EQ(g_calls, c.callsAfter) << QVariant(c.code).toString().toStdString();
    }
}

TEST(CodeNames, EachCodeOnceByTypeAndTable) {
    CodeNames names;
    ExpectEachOnce<QVariant>(names, {
                                        {Echo, 1, 1},
                                        {Echo, 1, 1},
                                        {Echo, QStringLiteral("1"), 2},
                                        {Echo, QVariant(), 3},
                                        {Echo, QString(), 4},
                                        {Echo, 1.5, 5},
                                        {Other, 1, 6},
                                        {Other, QVariant(), 7},
                                        {Echo, QStringLiteral("1"), 7},
                                        {Other, 1, 7},
                                        {Echo, 2, 8},
                                    });
}

// A code held as an int shows as the same code in a variant, each looked up once.
TEST(CodeNames, IntCodesOnceByTable) {
    CodeNames names;
    ExpectEachOnce<int>(names, {{Echo, 1, 1},
                                {Echo, 1, 1},
                                {Other, 1, 2},
                                {Echo, 0, 3},
                                {Echo, -7, 4},
                                {Other, 1, 4},
                                {Echo, 0, 4},
                                {Echo, 1023, 5},
                                {Echo, 1024, 6},
                                {Echo, 99999, 7},
                                {Other, 1024, 8},
                                {Echo, 1024, 8},
                                {Echo, 1023, 8},
                                {Echo, -7, 8}});
}

// A code held as a short text shows as that text in a variant, each looked up once by its
// units and its length; a longer one goes the variants' way.
TEST(CodeNames, TextCodesOnceByTextAndTable) {
    CodeNames names;
    const struct {
        CodeNames::Lookup lookup;
        const char16_t* code;
        int callsAfter;
    } cases[] = {{Echo, u"1", 1},   {Echo, u"1", 1},    {Echo, u"01", 2},   {Echo, u"10", 3},
                 {Echo, u"", 4},    {Echo, u"", 4},     {Echo, u"A0", 5},   {Other, u"1", 6},
                 {Echo, u"001", 7}, {Echo, u"0001", 8}, {Echo, u"0001", 8}, {Echo, u"001", 8},
                 {Other, u"1", 8}};
    g_calls = 0;
    for (const auto& c : cases) {
        const QStringView code(c.code);
        const NameText shown = names.name(c.lookup, code);
        const int calls = g_calls;
        EXPECT_EQ(shown.text, core::FieldText(c.lookup(QVariant(code.toString()))))
            << code.toString().toStdString();
        EXPECT_EQ(shown.bytes, text::toCp932(shown.text));
        g_calls = calls;
        EXPECT_EQ(g_calls, c.callsAfter) << code.toString().toStdString();
    }
}

// A variant of a whole number is the same code as its int, whatever its width; one too wide
// for an int keeps its own place.
TEST(CodeNames, AWholeNumberVariantIsItsInt) {
    CodeNames names;
    ExpectEachOnce<QVariant>(names, {{Echo, 5, 1},
                                     {Echo, qlonglong(5), 1},
                                     {Echo, qlonglong(5000000), 2},
                                     {Echo, qlonglong(1) << 40, 3},
                                     {Echo, qlonglong(1) << 40, 3},
                                     {Echo, QStringLiteral("5"), 4}});
    g_calls = 0;
    EXPECT_EQ(names.of(Echo, 5000000), core::FieldText(Echo(5000000)));
    EXPECT_EQ(g_calls, 1);  // the comparison's own call
}

// A served name's characters stay where they are after thousands more codes of every kind
// were kept, as the small places, the wide codes' table and the variants' table grow: a view
// of one still shows it.
TEST(CodeNames, AServedNameStaysWhereItIs) {
    CodeNames names;
    const std::vector<std::function<const QString&()>> asks = {
        [&]() -> const QString& { return names.of(Echo, 3); },
        [&]() -> const QString& { return names.of(Echo, 5000); },
        [&]() -> const QString& { return names.of(Echo, QVariant(QStringLiteral("x"))); },
        [&]() -> const QString& { return names.of(Other, 7); }};
    std::vector<QStringView> views;
    std::vector<QString> texts;  // copies of their own characters
    for (const auto& ask : asks) {
        views.push_back(ask());
        texts.push_back(QString(ask().constData(), ask().size()));
    }
    for (int code = 0; code < 5000; ++code) {
        names.of(Echo, code);
        names.of(Echo, code * 37 + 2000);
        names.of(Echo, QVariant(QString::number(code)));
        names.of(Other, code);
    }
    for (size_t i = 0; i < asks.size(); ++i) {
        EXPECT_EQ(asks[i]().constData(), views[i].data()) << texts[i].toStdString();
        EXPECT_EQ(views[i], texts[i]);
    }
}

// A name with its bytes: the served text, and its CP932 bytes made once, which stay where
// they are as more names are kept.
TEST(CodeNames, ANameComesWithItsBytes) {
    CodeNames names;
    const auto lookup = [](const QVariant& code) -> QVariant {
        return QStringLiteral("東京") + QString::number(code.toInt()) + u'①';
    };
    const NameText first = names.name(lookup, 3);
    const NameText wide = names.name(lookup, QVariant(qlonglong(5000000)));
    const QByteArray firstBytes = first.bytes.toByteArray();
    EXPECT_EQ(first.text, names.of(lookup, 3));
    EXPECT_EQ(first.text.data(), names.of(lookup, 3).constData());
    EXPECT_EQ(firstBytes, text::toCp932(u"東京3①"));
    EXPECT_EQ(wide.bytes, text::toCp932(u"東京5000000①"));
    for (int code = 0; code < 3000; ++code) {
        names.name(lookup, code);
        names.name(lookup, code * 37 + 2000);
    }
    EXPECT_EQ(names.name(lookup, 3).bytes.data(), first.bytes.data());
    EXPECT_EQ(first.bytes, firstBytes);
    EXPECT_EQ(names.name(lookup, QVariant(qlonglong(5000000))).bytes.data(), wide.bytes.data());
}

}  // namespace
}  // namespace ta::output
