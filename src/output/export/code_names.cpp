#include "code_names.h"

#include "core/convert/field_value.h"

#include <QHashFunctions>

namespace ta::output {

size_t qHash(const CodeNames::Key& key, size_t seed) {
    return qHashMulti(seed, reinterpret_cast<quintptr>(key.lookup), key.type, key.null, key.number,
                      key.text);
}

const QString& CodeNames::of(Lookup lookup, const QVariant& code) {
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
    if (found == m_names.end())
        found = m_names.insert(std::move(key), core::FieldText(lookup(code)));
    return *found;
}

const QString& CodeNames::of(Lookup lookup, int code) {
    const std::pair key{reinterpret_cast<quintptr>(lookup), code};
    auto found = m_byInt.find(key);
    if (found == m_byInt.end()) found = m_byInt.insert(key, core::FieldText(lookup(code)));
    return *found;
}

}  // namespace ta::output
