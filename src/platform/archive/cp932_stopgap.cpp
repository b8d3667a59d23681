// Stop-gap while the text layer is not in the tree: the two CP932 conversions over iconv.
#include <iconv.h>

#include "platform/text/text.h"

namespace ta::text {
namespace {

QByteArray convert(const char* to, const char* from, QByteArray in, char replacement) {
    iconv_t cd = iconv_open(to, from);
    QByteArray out(in.size() * 4 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    while (il > 0 && iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) {
        *op++ = replacement;
        --ol;
        ++ip;
        --il;
    }
    iconv_close(cd);
    return out.left(op - out.data());
}

}  // namespace

QString fromCp932(QByteArrayView bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP932", bytes.toByteArray(), '?'));
}

QByteArray toCp932(QStringView text) { return convert("CP932", "UTF-8", text.toUtf8(), '?'); }

}  // namespace ta::text
