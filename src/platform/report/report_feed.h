#pragma once
// The rows a report prints: parent rows, each with its child rows in print order.

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace ta::report {

using Row = QHash<QString, QVariant>;

struct FeedGroup {
    Row parent;
    std::vector<Row> children;
};

using ReportFeed = std::vector<FeedGroup>;

// A value as a field prints it: texts as stored, numbers in their plain decimal form, Null
// and a missing column as nothing.
QString FieldText(const QVariant& value);

}  // namespace ta::report
