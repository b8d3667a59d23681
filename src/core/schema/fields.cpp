/*
 * Collects the address of each table's field list, once, in the order of TA_FIELD_TABLES.
 */
#include "fields.h"

namespace ta::core::fields {

const std::vector<const db::FieldList*>& AllFieldLists() {
#define TA_FIELD_LIST_OF(table, LIST) &table::kFields,
    static const std::vector<const db::FieldList*> all = {TA_FIELD_TABLES(TA_FIELD_LIST_OF)};
#undef TA_FIELD_LIST_OF
    return all;
}

}  // namespace ta::core::fields
