/*
 * Turns an errno value into Japanese text with a single stateless switch. The number is an
 * argument, so a caller can save errno before cleanup calls overwrite it and ask for the text
 * later.
 */
#include "platform/files/system_reason.h"

#include <cerrno>

namespace ta::files {

QString SystemReason(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("ディスクの空き容量が足りません");
#ifdef EDQUOT
        // Not every platform defines this quota error, so the case exists only where the macro
        // does.
        case EDQUOT:
            return QStringLiteral("ディスクの使用量の上限を超えました");
#endif
        case EFBIG:
            return QStringLiteral("ファイルが大きすぎます");
        case EACCES:
        case EPERM:
            return QStringLiteral("アクセスが拒否されました");
        case EROFS:
            return QStringLiteral("読み取り専用のドライブです");
        case ENOENT:
            return QStringLiteral("ファイルまたはフォルダがありません");
        case ENOTDIR:
            return QStringLiteral("途中の名前がフォルダではありません");
        case EISDIR:
            return QStringLiteral("フォルダです");
        case EEXIST:
            return QStringLiteral("同じ名前のファイルがあります");
        case ENAMETOOLONG:
            return QStringLiteral("名前が長すぎます");
        case ELOOP:
            return QStringLiteral("シンボリックリンクが多すぎます");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("使用中です");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("開いているファイルが多すぎます");
        case ENOMEM:
            return QStringLiteral("メモリが足りません");
        case EIO:
            return QStringLiteral("ディスクの読み書きに失敗しました");
        case ENXIO:
        case ENODEV:
            return QStringLiteral("装置がありません");
        case EXDEV:
            return QStringLiteral("別のドライブへは移せません");
        // No case covers 0, so even that yields an error text, ending in 0; callers must ask only
        // after a failure.
        default:
            return QStringLiteral("システムのエラー %1").arg(error);
    }
}

}  // namespace ta::files
