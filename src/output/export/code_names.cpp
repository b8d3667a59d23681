#include "code_names.h"

#include "core/convert/field_value.h"
#include "platform/text/text.h"

#include <QHashFunctions>
#include <algorithm>
#include <climits>

namespace ta::output {

size_t qHash(const CodeNames::Key& key, size_t seed) {
    return qHashMulti(seed, reinterpret_cast<quintptr>(key.lookup), key.type, key.null, key.number,
                      key.text);
}

CodeNames::Kept CodeNames::keep(const QVariant& name) {
    return {core::FieldText(name), {}};
}

NameText CodeNames::Kept::written() {
    // Made when first written: a race header's names are only read as texts.
    if (bytes.isEmpty() && !text.isEmpty()) bytes = text::toCp932(text);
    return {text, bytes};
}

const QString& CodeNames::of(Lookup lookup, const QVariant& code) {
    return kept(lookup, code).text;
}

const QString& CodeNames::of(Lookup lookup, int code) {
    return kept(lookup, code).text;
}

NameText CodeNames::name(Lookup lookup, const QVariant& code) {
    return kept(lookup, code).written();
}

NameText CodeNames::name(Lookup lookup, int code) {
    return kept(lookup, code).written();
}

NameText CodeNames::name(Lookup lookup, QStringView code) {
    if (code.size() > 3) return kept(lookup, QVariant(code.toString())).written();
    // Its units and its length in one number: no text made to find it.
    quint64 packed = quint64(code.size()) << 48;
    for (qsizetype i = 0; i < code.size(); ++i) packed |= quint64(code[i].unicode()) << (16 * i);
    QHash<quint64, Kept>& texts = namesOf(lookup).shortTexts;
    auto found = texts.find(packed);
    if (found == texts.end()) found = texts.insert(packed, keep(lookup(QVariant(code.toString()))));
    return found->written();
}

CodeNames::Kept& CodeNames::kept(Lookup lookup, const QVariant& code) {
    // A whole-number code is the lookup's answer for its number, whatever its width: the
    // pedigree and people codes of every runner take the int places.
    switch (code.typeId()) {
        case QMetaType::Int:
            if (!code.isNull()) return kept(lookup, *static_cast<const int*>(code.constData()));
            break;
        case QMetaType::LongLong: {
            const qlonglong n = *static_cast<const qlonglong*>(code.constData());
            if (!code.isNull() && n >= INT_MIN && n <= INT_MAX) return kept(lookup, int(n));
            break;
        }
        default:
            break;
    }
    Key key{lookup, code.typeId(), code.isNull()};
    switch (key.type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
            key.number = code.toLongLong();
            break;
        default:
            key.text = code.toString();
    }
    auto found = m_names.find(key);
    if (found == m_names.end()) found = m_names.insert(std::move(key), keep(lookup(code)));
    return *found;
}

CodeNames::Kept& CodeNames::kept(Lookup lookup, int code) {
    IntNames& names = namesOf(lookup);
    if (code >= 0 && code < kSmall) {
        if (size_t(code) >= names.known.size()) {
            names.known.resize(size_t(code) + 1, 0);
            names.small.resize(size_t(code) + 1);
        }
        if (!names.known[size_t(code)]) {
            names.small[size_t(code)] = keep(lookup(code));
            names.known[size_t(code)] = 1;
        }
        return names.small[size_t(code)];
    }
    auto found = names.other.find(code);
    if (found == names.other.end()) found = names.other.insert(code, keep(lookup(code)));
    return *found;
}

CodeNames::IntNames& CodeNames::namesOf(Lookup lookup) {
    // An earlier run asks ten lookups in turn, each found at once by its address's bits, or
    // else by a scan of a dozen pointers.
    IntNames*& recent = m_recent[(reinterpret_cast<quintptr>(lookup) >> 4) % m_recent.size()];
    if (recent && recent->lookup == lookup) return *recent;
    auto it = std::find_if(m_byInt.begin(), m_byInt.end(),
                           [lookup](const auto& names) { return names->lookup == lookup; });
    if (it == m_byInt.end()) {
        m_byInt.push_back(std::make_unique<IntNames>());
        m_byInt.back()->lookup = lookup;
        it = m_byInt.end() - 1;
    }
    recent = it->get();
    return *recent;
}

}  // namespace ta::output
