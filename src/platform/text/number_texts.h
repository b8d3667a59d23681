#pragma once
// Numbers written in every row of a tab or a text file (whole numbers, odds, rates), each as
// its Format pattern or QString::number gives it, without their general machinery.

#include <QString>
#include <QStringView>

namespace ta::text {

// QString::number(n), written from its digits.
QString wholeNumberText(int n);

// format(value, pattern) for a pattern of `wholeDigits` zeros (any "#" before them), a point
// and one zero: "##0.0" is 1, "00.0" is 2. A non-negative value clear of a half in its last
// place is rounded here; any other value goes through the pattern itself.
QString oneDecimalText(double value, int wholeDigits, QStringView pattern);
QString oneDecimalText(float value, int wholeDigits, QStringView pattern);
// The same characters without a text of their own where the value is rounded here, for a
// writer that copies them at once (an export writes a few a run).
class OneDecimalView {
public:
    OneDecimalView(double value, int wholeDigits, QStringView pattern);
    OneDecimalView(float value, int wholeDigits, QStringView pattern);
    OneDecimalView(const OneDecimalView&) = delete;  // the view points into this one
    OneDecimalView& operator=(const OneDecimalView&) = delete;
    operator QStringView() const { return m_view; }

private:
    void write(long long tenths, int wholeDigits);
    void keep(QString text);
    static constexpr int kRoom = 40;
    char16_t m_digits[kRoom];
    QString m_other;  // the pattern's text, for a value left to it
    QStringView m_view;
};

// format(ymd, "####/##/##"): an eight-digit date written from its digits, any other number
// through the pattern.
QString slashedDateText(int64_t ymd);

}  // namespace ta::text
