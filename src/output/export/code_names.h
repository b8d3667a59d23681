#pragma once
// The names of the code tables (性別, 毛色, 馬記号, 競馬場, …) and of the people and horses
// (騎手, 調教師, 父名, 母名, 馬主, 生産者, 競走馬) over one export run: each code is looked up
// once and its text kept, since the tables do not change while the run reads. A name served
// from here moves no cursor, and its characters (and its CP932 bytes, made once for the
// file) stay where they are while the keeper lives: a view of one may be kept for the run.

#include "output/export/text_records.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace ta::output {

class CodeNames {
public:
    using Lookup = QVariant (*)(const QVariant& code);
    // The lookup's result for the code as core::FieldText shows it.
    const QString& of(Lookup lookup, const QVariant& code);
    // The same for a code held as an int, kept apart from the variants: an export asks ten
    // of them for every earlier run.
    const QString& of(Lookup lookup, int code);
    // The same name with its bytes, as the records write it.
    NameText name(Lookup lookup, const QVariant& code);
    NameText name(Lookup lookup, int code);
    // The same for a code held as a text (a 競走記号 code of every earlier run), as the
    // lookup answers it for the text in a variant.
    NameText name(Lookup lookup, QStringView code);

    struct Key {
        Lookup lookup = nullptr;
        int type = 0;  // the code's type, so that 1 and "1" stay apart
        bool null = false;
        qint64 number = 0;  // a whole-number code, kept without its text
        QString text;       // any other code
        bool operator==(const Key& other) const = default;
    };

private:
    struct Kept {
        QString text;
        QByteArray bytes;  // once written
        NameText written();
    };
    static Kept keep(const QVariant& name);
    Kept& kept(Lookup lookup, const QVariant& code);
    Kept& kept(Lookup lookup, int code);

    // The names of one lookup's int codes (the small codes, a code table's, by their place) and
    // of its short text codes.
    struct IntNames {
        Lookup lookup = nullptr;
        std::vector<Kept> small;
        std::vector<unsigned char> known;
        QHash<int, Kept> other;
        QHash<quint64, Kept> shortTexts;  // text codes of up to three units
    };
    static constexpr int kSmall = 1024;
    IntNames& namesOf(Lookup lookup);

    QHash<Key, Kept> m_names;
    std::vector<std::unique_ptr<IntNames>> m_byInt;  // a dozen lookups
    std::array<IntNames*, 16> m_recent{};            // by a few bits of the lookup's address
};

size_t qHash(const CodeNames::Key& key, size_t seed = 0);

}  // namespace ta::output
