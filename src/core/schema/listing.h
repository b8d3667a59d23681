#pragma once
// A short readable listing of the declaration (docs/schema.md is this text).

#include <QString>

namespace ta::core::schema {

// Markdown: per file, per table its fields with types and defaults (numbered series of
// equal fields on one line) and its indexes.
QString SchemaListing();

}  // namespace ta::core::schema
