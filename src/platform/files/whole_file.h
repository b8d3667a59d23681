#pragma once
// Files the user asked for, written whole or not at all. A new or replaced file is written
// beside its place, every write checked, flushed to the disk and only then renamed into it,
// so a full disk leaves the old file as it was and no new one; an append that fails is cut
// back to the old end. Only a regular file, or a link to one, is replaced or extended: a
// device or a pipe at the path is refused, never turned into a file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace ta::files {

enum class Placing { Replace, Append };
// Who may read a replaced file: as the old one allowed (a new one as the umask allows), or
// its owner alone from the first byte on.
enum class Access { AsBefore, OwnerOnly };

// nullopt when every byte is on the disk; otherwise why not, in Japanese.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, Placing how,
                                      Access access = Access::AsBefore);

// The same, its bytes given in pieces as they are made: a writer of megabytes holds none of
// them. A piece goes to the file beside the place (or after the old end) at once; finish()
// puts the file in place. A failed piece, or a writer dropped unfinished, leaves the old file
// as it was; once a call has failed, every later one says the same.
class WholeFileWriter {
public:
    WholeFileWriter(const QString& path, Placing how, Access access = Access::AsBefore);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // nullopt while every piece so far is written; otherwise why not.
    std::optional<QString> write(QByteArrayView bytes);
    // Why the writer can take no more (the place refused, the file not made, a piece failed).
    const std::optional<QString>& failed() const { return m_error; }
    // nullopt when every byte is on the disk and the file in its place.
    std::optional<QString> finish();

private:
    const std::optional<QString>& fail(int error);

    Placing m_how;
    int m_fd = -1;
    QByteArray m_place, m_temp;  // a replacement's place and the file written beside it
    qint64 m_oldSize = 0;        // an append's old end
    std::optional<QString> m_error;
};

}  // namespace ta::files
