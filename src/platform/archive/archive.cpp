#include "archive.h"

#include <fcntl.h>
#include <lhasa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "crc16.h"
#include "entry_name.h"
#include "platform/files/system_reason.h"

namespace ta::archive {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    // Closes now and reports the close's own failure (a late write error shows there).
    int reset() {
        int rc = 0;
        if (m_fd >= 0) rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

struct LhaInput {
    FILE* file = nullptr;
    LHAInputStream* stream = nullptr;
    LHAReader* reader = nullptr;
    ~LhaInput() {
        if (reader) lha_reader_free(reader);
        if (stream) lha_input_stream_free(stream);
        if (file) std::fclose(file);
    }
};

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Files written under temporary names in the target; removed again unless committed, so a
// failure anywhere in the archive leaves no file of it behind.
class Staging {
public:
    explicit Staging(int dirFd) : m_dirFd(dirFd) {}
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging() {
        for (const Item& item : m_items) ::unlinkat(m_dirFd, item.temp.constData(), 0);
    }

    // Creates a fresh temporary file. O_EXCL with O_NOFOLLOW: an existing name, a planted
    // symbolic link among them, is never opened.
    int create(QByteArray* tempName) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name =
                ".ta-lha-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
            int fd = ::openat(m_dirFd, name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST) {
                *tempName = name;
                return fd;
            }
        }
        errno = EEXIST;
        return -1;
    }

    void discard(const QByteArray& temp) { ::unlinkat(m_dirFd, temp.constData(), 0); }

    void add(const QByteArray& temp, const QString& name) { m_items.push_back({temp, name}); }

    // Whether an entry of this final name is staged already. Names that differ in case are
    // two files here, and the import tells them apart ("JracOds" against "JRACODS").
    bool holds(const QString& name) const {
        for (const Item& item : m_items)
            if (item.name == name) return true;
        return false;
    }

    QStringList names() const {
        QStringList out;
        for (const Item& item : m_items) out << item.name;
        return out;
    }

    // Renames every staged file to its name. Checked first so that a folder or other
    // non-file in the way stops the whole archive before anything is replaced.
    bool commit(QString* error, QStringList* written) {
        for (const Item& item : m_items) {
            struct stat st;
            const QByteArray final = QFile::encodeName(item.name);
            if (::fstatat(m_dirFd, final.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(st.st_mode)) {
                *error = QStringLiteral("展開先に同名のフォルダがあります: %1").arg(item.name);
                return false;
            }
        }
        while (!m_items.empty()) {
            const Item& item = m_items.front();
            const QByteArray final = QFile::encodeName(item.name);
            if (::renameat(m_dirFd, item.temp.constData(), m_dirFd, final.constData()) != 0) {
                *error = QStringLiteral("ファイルを書き込めません: %1 (%2)")
                             .arg(item.name, files::SystemReason(errno));
                return false;
            }
            *written << item.name;
            m_items.erase(m_items.begin());
        }
        return true;
    }

private:
    struct Item {
        QByteArray temp;
        QString name;
    };
    int m_dirFd;
    std::vector<Item> m_items;
};

ExtractResult failure(ExtractStatus status, QString error) {
    ExtractResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

// Decodes the current entry into `fd`, checking its length and CRC.
ExtractStatus copyEntry(LHAReader* reader, const LHAFileHeader& header, int fd, const QString& name,
                        QString* error) {
    std::vector<char> buffer(64 * 1024);
    uint16_t crc = 0;
    size_t total = 0;
    for (;;) {
        size_t n = lha_reader_read(reader, buffer.data(), buffer.size());
        if (n == 0) break;
        total += n;
        crc = crc16(crc, buffer.data(), n);
        if (!writeAll(fd, buffer.data(), n)) {
            *error = QStringLiteral("ファイルを書き込めません: %1 (%2)")
                         .arg(name, files::SystemReason(errno));
            return ExtractStatus::TargetError;
        }
    }
    if (total != header.length) {
        *error =
            QStringLiteral("書庫が壊れています: %1 のデータが途中で切れています (%2 / %3 バイト)")
                .arg(name)
                .arg(total)
                .arg(header.length);
        return ExtractStatus::BadArchive;
    }
    if (crc != header.crc) {
        *error = QStringLiteral("書庫が壊れています: %1 のCRCが一致しません").arg(name);
        return ExtractStatus::BadArchive;
    }
    return ExtractStatus::Ok;
}

// After the last header liblhasa returns NULL both at the end of the archive and on a
// header it cannot read; only the end mark (a 0 byte) or the end of the file is a clean end.
std::optional<QString> checkArchiveEnd(FILE* file, off_t end, bool anyEntry) {
    struct stat st;
    if (::fstat(::fileno(file), &st) != 0) return QStringLiteral("書庫を読めません");
    if (end > st.st_size) return QStringLiteral("書庫が途中で切れています");
    if (end == st.st_size) {
        if (!anyEntry) return QStringLiteral("LHA書庫ではありません (空のファイル)");
        return std::nullopt;
    }
    unsigned char mark = 0xFF;
    if (::pread(::fileno(file), &mark, 1, end) != 1 || mark != 0)
        return QStringLiteral("書庫が壊れています (%1 バイト目のヘッダを読めません)").arg(end);
    return std::nullopt;
}

}  // namespace

ExtractResult extract(const QString& archivePath, const QString& targetDir) {
    Fd dir(::open(QFile::encodeName(targetDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return failure(ExtractStatus::TargetError,
                       QStringLiteral("展開先フォルダを開けません: %1 (%2)")
                           .arg(targetDir, files::SystemReason(errno)));

    LhaInput in;
    in.file = std::fopen(QFile::encodeName(archivePath).constData(), "rbe");
    if (!in.file)
        return failure(ExtractStatus::BadArchive,
                       QStringLiteral("書庫を開けません: %1 (%2)")
                           .arg(archivePath, files::SystemReason(errno)));
    struct stat st;
    if (::fstat(::fileno(in.file), &st) != 0 || !S_ISREG(st.st_mode))
        return failure(ExtractStatus::BadArchive,
                       QStringLiteral("書庫ではありません: %1").arg(archivePath));
    in.stream = lha_input_stream_from_FILE(in.file);
    if (in.stream) in.reader = lha_reader_new(in.stream);
    if (!in.reader)
        return failure(ExtractStatus::CannotRun,
                       QStringLiteral("LHAの展開を始められません: %1").arg(archivePath));
    lha_reader_set_dir_policy(in.reader, LHA_READER_DIR_PLAIN);

    ExtractResult result;
    Staging staging(dir.get());
    auto fail = [&](ExtractStatus status, const QString& error) {
        result.status = status;
        result.error = QStringLiteral("%1: %2").arg(archivePath, error);
        return result;
    };

    off_t end = 0;
    bool anyEntry = false;
    while (LHAFileHeader* header = lha_reader_next_file(in.reader)) {
        anyEntry = true;
        end += static_cast<off_t>(header->raw_data_len + header->compressed_length);
        // liblhasa's form of the name: used when the raw header cannot be read, and shown
        // when the stored name says nothing.
        QByteArray lhasaName = header->path ? QByteArray(header->path) : QByteArray();
        if (header->filename) lhasaName += header->filename;
        std::optional<QByteArray> stored = storedName(
            QByteArrayView(header->raw_data, static_cast<qsizetype>(header->raw_data_len)));
        if (!stored) stored = lhasaName;
        if (std::strcmp(header->compress_method, LHA_COMPRESS_TYPE_DIR) == 0) {
            result.skipped.push_back({displayName(lhasaName),
                                      header->symlink_target ? QStringLiteral("シンボリックリンク")
                                                             : QStringLiteral("フォルダ")});
            continue;
        }
        QString why;
        std::optional<QString> name = safeFileName(*stored, &why);
        if (!name) {
            result.skipped.push_back({displayName(stored->isEmpty() ? lhasaName : *stored), why});
            continue;
        }
        // Two entries of one final name would land on one file and the earlier would be
        // lost: the archive is refused whole.
        if (staging.holds(*name))
            return fail(ExtractStatus::BadArchive,
                        QStringLiteral("同じ名前のファイルが複数あります: %1").arg(*name));
        if (!lha_decoder_for_name(header->compress_method))
            return fail(ExtractStatus::CannotRun,
                        QStringLiteral("圧縮形式 %1 には対応していません (%2)")
                            .arg(QString::fromLatin1(header->compress_method, 5), *name));

        QByteArray temp;
        Fd out(staging.create(&temp));
        if (out.get() < 0)
            return fail(ExtractStatus::TargetError,
                        QStringLiteral("展開先に書き込めません: %1 (%2)")
                            .arg(targetDir, files::SystemReason(errno)));
        QString error;
        ExtractStatus copied = copyEntry(in.reader, *header, out.get(), *name, &error);
        if (out.reset() != 0 && copied == ExtractStatus::Ok) {
            copied = ExtractStatus::TargetError;
            error = QStringLiteral("ファイルを書き込めません: %1 (%2)")
                        .arg(*name, files::SystemReason(errno));
        }
        if (copied != ExtractStatus::Ok) {
            staging.discard(temp);
            return fail(copied, error);
        }
        staging.add(temp, *name);
    }

    if (std::optional<QString> broken = checkArchiveEnd(in.file, end, anyEntry))
        return fail(ExtractStatus::BadArchive, *broken);
    QString error;
    if (!staging.commit(&error, &result.files)) return fail(ExtractStatus::TargetError, error);
    return result;
}

}  // namespace ta::archive
