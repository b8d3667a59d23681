/*
 * Maps a runner's margin and abnormal-result codes to table keys, testing the main code first and
 * the sub-code within it. An unlisted main code is shown together with its sub-code. Some unlisted
 * sub-codes are passed over without a message, as noted at the branches. Neither function keeps
 * state.
 */
#include "import/readers/results_codes.h"

#include "platform/ui/messages.h"

namespace ta::import {

std::optional<QString> ConvertMarginCode(QStringView code, QStringView sub,
                                         ui::Messages& messages) {
    // Whole lengths with a fraction after them: 1, 1 1/2, 1 1/4, 1 3/4, 2, 2 1/2, 3, 3 1/2.
    if (code == u"01") {
        if (sub == u" ") return QStringLiteral("1");
        // The key writes the whole length and the fraction in a row: "112" is 1 1/2.
        if (sub == u"3") return QStringLiteral("112");
        if (sub == u"4") return QStringLiteral("114");
        if (sub == u"5") return QStringLiteral("134");
        // An unknown fraction gives no key and no message, here and for "02" and "03".
        return std::nullopt;
    }
    if (code == u"02") {
        if (sub == u" ") return QStringLiteral("2");
        if (sub == u"3") return QStringLiteral("212");
        return std::nullopt;
    }
    if (code == u"03") {
        if (sub == u" ") return QStringLiteral("3");
        if (sub == u"3") return QStringLiteral("312");
        return std::nullopt;
    }
    // Whole lengths from 4 to 9, so "04" gives "4"; the sub-code is not looked at.
    if (code.size() == 2 && code[0] == u'0' && code[1] >= u'4' && code[1] <= u'9')
        return QString(code[1]);
    if (code == u"10") return QStringLiteral("Z");
    if (code == u"  ") {
        // Less than a length: nose, head, neck, 1/2, 3/4, and the same-time and far-behind
        // codes. "2" and "4" both stand for a neck.
        if (sub == u" ") return QStringLiteral("   ");
        if (sub == u"0") return QStringLiteral("H");
        if (sub == u"1") return QStringLiteral("A");
        if (sub == u"2" || sub == u"4") return QStringLiteral("K");
        // The leading blank keeps the key three characters long and distinct from "112".
        if (sub == u"3") return QStringLiteral(" 12");
        if (sub == u"5") return QStringLiteral(" 34");
        if (sub == u"7") return QStringLiteral("T");
        if (sub == u"8") return QStringLiteral("D");
        messages.show(QStringLiteral("着差エラー"));
        return std::nullopt;
    }
    messages.show(QStringLiteral("QRV着差変換：") + code.toString() + sub.toString());
    return std::nullopt;
}

int16_t ConvertAbnormalCode(QStringView cls, QStringView sub, ui::Messages& messages) {
    // Classes 1 to 6 decide alone, whatever the sub-code holds.
    if (cls == u"1" || cls == u"2") return 1;
    if (cls == u"3") return 3;
    if (cls == u"4") return 4;
    if (cls == u"5") return 0;
    if (cls == u"6") return 2;
    if (cls == u"0" || cls == u" ") {
        if (sub == u"31" || sub == u"33") return 4;
        if (sub == u"32") return 5;
        if (sub == u"34") return 1;
        if (sub == u"35") return 3;
        if (sub == u"36") return 7;
        // Any other sub-code, blanks included, counts as 0 without a message.
        return 0;
    }
    messages.show(QStringLiteral("QRV異常区分変換：") + cls.toString() + sub.toString());
    return 0;
}

}  // namespace ta::import
