// Writes the listing of the database schema (docs/schema.md) to the file named on the
// command line, or to standard output.

#include "core/schema/listing.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    const QByteArray text = ta::core::schema::SchemaListing().toUtf8();
    if (argc < 2) {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
